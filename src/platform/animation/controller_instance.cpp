// ControllerInstance: construction, parameters, playback requests, overrides and defaults.
// The step itself (state machines and pose) lives in controller_instance_step.cpp.
#include "platform/animation/controller_instance.h"

#include <algorithm>
#include <cassert>

namespace sw {

namespace {

// Neutral value of a property no clip has set: identity rotation with w = 1, unit scale, active,
// opaque white, and zero for positions and floats.
Vec4 KindDefault(PropertyKind kind) {
    switch (kind) {
        case PropertyKind::LocalRotation: return Vec4{0, 0, 0, 1};
        case PropertyKind::LocalScale: return Vec4{1, 1, 1, 0};
        case PropertyKind::Active: return Vec4{1, 0, 0, 0};
        case PropertyKind::Color: return Vec4{1, 1, 1, 1};
        case PropertyKind::LocalPosition:
        case PropertyKind::Float: return Vec4{0};
    }
    return Vec4{0};
}

}  // namespace

ControllerInstance::ControllerInstance(std::shared_ptr<const AnimationController> controller)
    : controller_(std::move(controller)) {
    assert(controller_ && controller_->built());
    // The instance takes its own copy of the table, so that overrides can add bindings without
    // changing the controller, which other instances may share.
    bindings_ = controller_->bindings();
    const auto& slots = controller_->slots();
    slots_.reserve(slots.size());
    // These pointers lead into the controller's own slot list and stay valid because controller_
    // holds shared ownership.
    for (const auto& s : slots) slots_.push_back(&s);
    overrides_.resize(slots.size());
    const auto& layers = controller_->layers();
    layers_.resize(layers.size());
    int base = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        // Lays the states of all layers end to end in one cache: layers with 3 and 2 states get
        // bases 0 and 3, and the cache holds 5 entries.
        stateBase_.push_back(base);
        base += static_cast<int>(layers[i].states.size());
    }
    weightCache_.resize(static_cast<size_t>(base));
    // Stamps start at 0 while stamp_ starts at 1, so no cache entry counts as valid before it is
    // first filled.
    weightStamp_.assign(static_cast<size_t>(base), 0);
    // Defaults have to exist before the pose copies them below, and Restart is what fills params_
    // and the layer weights.
    EnsureDefaults();
    RebuildMasks();
    Restart();
    pose_.values = defaults_;
}

// --- Parameters ---

ControllerInstance::ParamValue* ControllerInstance::Param(std::string_view name, ParameterKind kind,
                                                          ParameterStatus& status) {
    // The index found in the controller is used directly on params_, so both lists must keep the
    // same length and order. The returned pointer is into params_ and must not be kept across
    // ResetParameters, which reassigns the vector.
    int i = controller_->FindParameter(name);
    if (i < 0) {
        status = ParameterStatus::Unknown;
        return nullptr;
    }
    if (controller_->parameters()[static_cast<size_t>(i)].kind != kind) {
        status = ParameterStatus::WrongKind;
        return nullptr;
    }
    status = ParameterStatus::Ok;
    return &params_[static_cast<size_t>(i)];
}

const ControllerInstance::ParamValue* ControllerInstance::Param(std::string_view name, ParameterKind kind,
                                                                ParameterStatus& status) const {
    // The cast lets both overloads share one lookup. It relies on the non-const version modifying
    // no member, and the result is const again for the caller.
    return const_cast<ControllerInstance*>(this)->Param(name, kind, status);
}

ParameterStatus ControllerInstance::SetFloat(std::string_view name, float value) {
    ParameterStatus st;
    if (auto* p = Param(name, ParameterKind::Float, st)) {
        p->f = value;
        // A direct write stops the spring, so a later damped write starts from rest instead of
        // carrying on with the old momentum.
        p->velocity = 0;
    }
    return st;
}

ParameterStatus ControllerInstance::SetFloatDamped(std::string_view name, float target, float dampTime,
                                                   float deltaTime) {
    ParameterStatus st;
    // The spring's velocity lives in the parameter between calls, so damping continues smoothly
    // from one write to the next.
    if (auto* p = Param(name, ParameterKind::Float, st)) p->f = math::SmoothDamp(p->f, target, p->velocity, dampTime, deltaTime);
    return st;
}

void ControllerInstance::SetFloatIndex(int index, float value) {
    // An index out of range, such as the -1 of a failed lookup, is ignored silently. The kind is
    // not checked, so the caller must pass the index of a float parameter.
    if (index < 0 || index >= static_cast<int>(params_.size())) return;
    params_[static_cast<size_t>(index)].f = value;
    params_[static_cast<size_t>(index)].velocity = 0;
}

void ControllerInstance::SetFloatDampedIndex(int index, float target, float dampTime, float deltaTime) {
    if (index < 0 || index >= static_cast<int>(params_.size())) return;
    auto& p = params_[static_cast<size_t>(index)];
    p.f = math::SmoothDamp(p.f, target, p.velocity, dampTime, deltaTime);
}

ParameterStatus ControllerInstance::SetInt(std::string_view name, int value) {
    ParameterStatus st;
    if (auto* p = Param(name, ParameterKind::Int, st)) p->i = value;
    return st;
}

ParameterStatus ControllerInstance::SetBool(std::string_view name, bool value) {
    ParameterStatus st;
    if (auto* p = Param(name, ParameterKind::Bool, st)) p->b = value;
    return st;
}

ParameterStatus ControllerInstance::SetTrigger(std::string_view name) {
    ParameterStatus st;
    // Triggers share the b field with bools; the kind check in Param is what keeps SetBool and
    // SetTrigger from reaching each other's parameters.
    if (auto* p = Param(name, ParameterKind::Trigger, st)) p->b = true;
    return st;
}

ParameterStatus ControllerInstance::ResetTrigger(std::string_view name) {
    ParameterStatus st;
    if (auto* p = Param(name, ParameterKind::Trigger, st)) p->b = false;
    return st;
}

float ControllerInstance::GetFloat(std::string_view name, ParameterStatus* status) const {
    ParameterStatus st;
    const auto* p = Param(name, ParameterKind::Float, st);
    if (status) *status = st;
    return p ? p->f : 0.0f;
}

int ControllerInstance::GetInt(std::string_view name, ParameterStatus* status) const {
    ParameterStatus st;
    const auto* p = Param(name, ParameterKind::Int, st);
    if (status) *status = st;
    return p ? p->i : 0;
}

bool ControllerInstance::GetBool(std::string_view name, ParameterStatus* status) const {
    ParameterStatus st;
    const auto* p = Param(name, ParameterKind::Bool, st);
    if (status) *status = st;
    return p ? p->b : false;
}

bool ControllerInstance::GetTrigger(std::string_view name, ParameterStatus* status) const {
    ParameterStatus st;
    const auto* p = Param(name, ParameterKind::Trigger, st);
    if (status) *status = st;
    return p ? p->b : false;
}

void ControllerInstance::ResetParameters() {
    const auto& specs = controller_->parameters();
    params_.assign(specs.size(), ParamValue{});
    for (size_t i = 0; i < specs.size(); ++i) {
        params_[i].f = specs[i].defaultFloat;
        params_[i].i = specs[i].defaultInt;
        // Triggers begin unset even if their spec has defaultBool true, because only the Bool kind
        // takes that default.
        params_[i].b = specs[i].kind == ParameterKind::Bool && specs[i].defaultBool;
    }
}

// --- Playback ---

void ControllerInstance::SetSpeed(float speed) { speed_ = std::max(0.0f, speed); }

AnimationStatus ControllerInstance::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer >= static_cast<int>(layers_.size())) return AnimationStatus::UnknownLayer;
    // A negative layer widens the search to all layers: with three layers, -1 scans 0 to 2, while
    // 1 scans only layer 1.
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? static_cast<int>(layers_.size()) - 1 : layer;
    for (int l = first; l <= last; ++l) {
        int s = controller_->FindState(l, state);
        if (s < 0) continue;
        // Only a request is recorded here, so a second Play on the same layer before it is handled
        // replaces the first. Negative times become 0; times above 1 are kept.
        layers_[static_cast<size_t>(l)].pendingPlay = s;
        layers_[static_cast<size_t>(l)].pendingPlayTime = std::max(0.0f, normalizedTime);
        return AnimationStatus::Ok;
    }
    return AnimationStatus::UnknownState;
}

AnimationStatus ControllerInstance::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return AnimationStatus::UnknownLayer;
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    return AnimationStatus::Ok;
}

float ControllerInstance::LayerWeight(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
    return layers_[static_cast<size_t>(layer)].weight;
}

bool ControllerInstance::IsInTransition(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return layers_[static_cast<size_t>(layer)].inTransition;
}

LayerStatus ControllerInstance::layerStatus(int layer) const {
    LayerStatus s;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return s;
    const auto& L = layers_[static_cast<size_t>(layer)];
    // Before the first step current is still -1, so the entry state is reported at time 0 instead.
    s.state = L.started ? L.current : controller_->layers()[static_cast<size_t>(layer)].entry;
    s.normalizedTime = L.started ? L.currentTime : 0.0;
    s.inTransition = L.inTransition;
    s.nextState = L.inTransition ? L.next : -1;
    // The duration test avoids a division by zero. With 0.1 s elapsed of 0.4 s the progress is
    // 0.25.
    s.transitionProgress = L.inTransition && L.transitionDuration > 0 ? L.transitionElapsed / L.transitionDuration : 0.0f;
    return s;
}

std::string_view ControllerInstance::CurrentStateName(int layer) const {
    LayerStatus s = layerStatus(layer);
    // A bad layer comes back with state -1, and this return keeps it from being used as an index
    // below.
    if (s.state < 0) return {};
    return controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)].name;
}

// --- Overrides ---

AnimationStatus ControllerInstance::SetClipOverride(std::string_view slotName, std::shared_ptr<const AnimationClip> clip) {
    int slot = controller_->FindSlot(slotName);
    if (slot < 0) return AnimationStatus::UnknownSlot;
    auto& owned = overrides_[static_cast<size_t>(slot)];
    // The old binding is parked rather than freed, because events of the last step may still point
    // to its clip and hooks. The move leaves owned empty, which is what the restore branch needs.
    if (owned) retired_.push_back(std::move(owned));
    if (!clip) {
        // Restoring the controller's clip does not shrink the table; bindings that earlier
        // overrides added keep their indices.
        slots_[static_cast<size_t>(slot)] = &controller_->slots()[static_cast<size_t>(slot)];
        return AnimationStatus::Ok;
    }
    int before = bindings_.size();
    // BindClip only appends to the table, so the indices held by other slots, defaults and masks
    // stay correct.
    owned = std::make_unique<ClipBinding>(BindClip(std::move(clip), bindings_));
    slots_[static_cast<size_t>(slot)] = owned.get();
    // When the table grew, everything sized per binding must follow. Going from 10 to 12 bindings,
    // pose entries 10 and 11 take their defaults while 0 to 9 keep the last pose.
    if (bindings_.size() != before) {
        EnsureDefaults();
        RebuildMasks();
        pose_.values.resize(defaults_.size());
        for (size_t i = static_cast<size_t>(before); i < defaults_.size(); ++i) pose_.values[i] = defaults_[i];
    }
    return AnimationStatus::Ok;
}

const AnimationClip* ControllerInstance::SlotClip(std::string_view slotName) const {
    int slot = controller_->FindSlot(slotName);
    return slot < 0 ? nullptr : slots_[static_cast<size_t>(slot)]->clip.get();
}

// --- Bindings and defaults ---

void ControllerInstance::SetDefault(int binding, const Vec4& value) {
    if (binding < 0 || binding >= static_cast<int>(defaults_.size())) return;
    // This changes the default alone and leaves the current pose as it is.
    defaults_[static_cast<size_t>(binding)] = value;
}

void ControllerInstance::EnsureDefaults() {
    // Starting at the present size appends only what is missing, so values given through
    // SetDefault survive when an override adds bindings.
    for (int i = static_cast<int>(defaults_.size()); i < bindings_.size(); ++i) defaults_.push_back(KindDefault(bindings_[i].kind));
}

void ControllerInstance::RebuildMasks() {
    const auto& specs = controller_->layers();
    for (size_t l = 0; l < layers_.size(); ++l) {
        auto& mask = layers_[l].mask;
        mask.resize(static_cast<size_t>(bindings_.size()));
        // Path matching is done here once per layer and binding and stored as a flag, so it needs
        // repeating only when the table grows.
        for (int b = 0; b < bindings_.size(); ++b) mask[static_cast<size_t>(b)] = MaskCovers(specs[l].mask, bindings_[b].path) ? 1 : 0;
    }
}

// --- Lifecycle ---

void ControllerInstance::Restart() {
    ResetParameters();
    const auto& specs = controller_->layers();
    for (size_t l = 0; l < layers_.size(); ++l) {
        auto& L = layers_[l];
        // The mask depends on the bindings and not on playback, so it is carried across the reset,
        // which would otherwise empty it. All else in the layer starts over, including a pending
        // Play.
        std::vector<uint8_t> mask = std::move(L.mask);
        L = LayerRuntime{};
        L.mask = std::move(mask);
        // Layer 0 starts at full weight whatever its spec says; the other layers return to their
        // authored weight, undoing SetLayerWeight.
        L.weight = l == 0 ? 1.0f : specs[l].weight;
    }
}

}  // namespace sw
