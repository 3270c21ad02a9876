/*
 * Plays a controller on an object: each step's pose is written to transforms and reflected
 * component fields, then events and root motion are handed on. Ensure makes the evaluator on
 * demand through MakeInstance, which also drops the bindings and callbacks of the one before.
 * StepAnimation holds the order: bind new table entries, mark idle ones, advance, write, deliver,
 * move. bound_, idle_ and the pose values all share the index of the instance's binding table, so
 * an entry keeps its place even when its target is not found.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation_system.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/database_asset_resolver.h"
#include "platform/log/log.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

// get_if gives null for the alternatives not held; an argument that is no int, float or string
// becomes monostate, meaning no argument.
OpArg ToOpArg(const HookArgument& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return std::monostate{};
}

// Poses keep w last while the Quat constructor takes it first, so both conversions name the
// components. Identity is (0, 0, 0, 1) as a Vec4 and Quat{1, 0, 0, 0}.
Vec4 FromQuat(const Quat& q) { return Vec4{q.x, q.y, q.z, q.w}; }
Quat ToQuat(const Vec4& v) { return Quat{v.w, v.x, v.y, v.z}; }

// Finds a component by registered type name on an object.
Component* FindByTypeName(Object& o, const std::string& type) {
    // Components without type info are passed over; when two share a type, the first in the
    // object's list wins.
    for (const auto& c : o.components())
        if (c->type() && c->type()->name == type) return c.get();
    return nullptr;
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("applyRootMotion", &Animator::applyRootMotion);
    t.Field("updateMode", &Animator::updateMode);
    t.Field("speed", &Animator::speed);
    // DeliverHook looks up these names on every component of the object, this one included, so a
    // clip's hook can set a trigger on the animator that plays it.
    t.Op("SetTrigger", &Animator::SetTrigger);
    t.Op("ResetTrigger", &Animator::ResetTrigger);
    t.Op("SetSpeed", &Animator::SetSpeed);
    t.Op("Play", &Animator::PlayState);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// --- Lifecycle ---

void Animator::OnCreated() { Ensure(); }

ControllerInstance* Animator::Ensure() {
    // One attempt only: the flag goes up before the asset is fetched, so a controller that fails
    // to load or is not built is not tried again on every call. While the reference is empty the
    // flag stays down, and one assigned later is still picked up.
    if (!instance_ && controller && !triedAuthored_) {
        triedAuthored_ = true;
        MakeInstance(controller.shared());
    }
    return instance_.get();
}

void Animator::OnEnabled() {
    // Restarting waits for the next enable, so the old state can still be queried while the
    // animator is off. A first enable skips it.
    if (restartOnEnable_ && instance_) instance_->Restart();
    RetryUnresolved();  // what was missing may exist now (a part added while inactive)
    restartOnEnable_ = false;
    Register(true);
}

void Animator::OnDisabled() {
    Register(false);
    restartOnEnable_ = true;
}

// Does nothing when OnDisabled has already unregistered, as registered_ is then false.
void Animator::OnDestroyed() { Register(false); }

void Animator::Register(bool on) {
    if (on == registered_) return;
    AnimationSystem* sys = AnimationSystem::Of(world());
    if (!sys) {
        if (on) WarnName("no animation system is installed; nothing animates on", object().name());
        // registered_ stays as it was, so a later enable tries again.
        return;
    }
    if (on) sys->Add(this);
    else sys->Remove(this);
    registered_ = on;
}

// --- Controller ---

void Animator::SetController(std::shared_ptr<const AnimationController> c) {
    // Deliver is walking callbacks_, which MakeInstance clears, so a swap now would destroy the
    // callback that is running. The last request of a step wins. The separate flag is needed
    // because a null controller is a valid request.
    if (delivering_) {
        nextController_ = std::move(c);
        pendingController_ = true;
        return;
    }
    MakeInstance(std::move(c));
}

const AnimationController* Animator::controllerAsset() const { return instance_ ? &instance_->controller() : nullptr; }

void Animator::MakeInstance(std::shared_ptr<const AnimationController> c) {
    triedAuthored_ = true;  // a controller set from code wins over the authored one
    instance_.reset();
    // Bindings are indices into the old instance's table and mean nothing in a new one; BindNew
    // fills them again at the next step.
    bound_.clear();
    callbacks_.clear();
    // Null leaves no evaluator, and with triedAuthored_ set Ensure does not bring the authored
    // controller back.
    if (!c) return;
    if (!c->built()) {
        WarnName("controller is not built", c->name());
        return;
    }
    instance_ = std::make_shared<ControllerInstance>(std::move(c));
    instance_->SetSpeed(speed);
    instance_->SetUpdateMode(updateMode);
    MakeCallbacks();
}

void Animator::MakeCallbacks() {
    const auto& layers = instance_->controller().layers();
    DatabaseAssetResolver assets(world().hasAssets() ? &world().assets() : nullptr);
    // Every layer and state gets a list, even an empty one, so event indices can be used directly.
    // A callback that cannot be made is warned about and left out, and the others keep their
    // order.
    callbacks_.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        callbacks_[l].resize(layers[l].states.size());
        for (size_t s = 0; s < layers[l].states.size(); ++s) {
            for (const auto& desc : layers[l].states[s].callbacks) {
                std::string error;
                StateCallbackInstance inst = MakeStateCallback(world().types(), desc.type, desc.fields, &assets, error);
                if (!inst.callback) {
                    WarnName("state callback not made (" + error + ")", desc.type);
                    continue;
                }
                callbacks_[l][s].push_back(std::move(inst));
            }
        }
    }
}

// --- Parameters ---

void Animator::WarnName(const std::string& what, const std::string& name) const {
    // The set remembers each pair of message and name for the animator's whole life, also across
    // controller changes. The newline keeps the two parts apart, so "ab" with "c" differs from "a"
    // with "bc".
    if (!warned_.insert(what + '\n' + name).second) return;
    log::Warn("Animator on " + object().name() + ": " + what + " \"" + name + "\"");
}

void Animator::Check(ParameterStatus status, const char* kind, const std::string& name) const {
    if (status == ParameterStatus::Ok) return;
    // An unknown name gives: no parameter "run". A name of another kind gives: not a trigger
    // "run".
    WarnName(std::string(status == ParameterStatus::Unknown ? "no parameter" : "not a ") +
                 (status == ParameterStatus::Unknown ? "" : kind),
             name);
}

void Animator::SetTrigger(const std::string& name) {
    if (Ensure()) Check(instance_->SetTrigger(name), "trigger", name);
}
void Animator::ResetTrigger(const std::string& name) {
    if (Ensure()) Check(instance_->ResetTrigger(name), "trigger", name);
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Ensure()) Check(instance_->SetBool(name, value), "bool", name);
}
bool Animator::GetBool(const std::string& name) const {
    // Reading may have to make the instance first, so that an early read returns the controller's
    // default and not a plain false; hence the cast in the getters.
    if (!const_cast<Animator*>(this)->Ensure()) return false;
    ParameterStatus st;
    bool v = instance_->GetBool(name, &st);
    Check(st, "bool", name);
    return v;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Ensure()) Check(instance_->SetFloat(name, value), "float", name);
}
void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    if (Ensure()) Check(instance_->SetFloatDamped(name, value, dampTime, deltaTime), "float", name);
}
float Animator::GetFloat(const std::string& name) const {
    if (!const_cast<Animator*>(this)->Ensure()) return 0.0f;
    ParameterStatus st;
    float v = instance_->GetFloat(name, &st);
    Check(st, "float", name);
    return v;
}
void Animator::SetInt(const std::string& name, int value) {
    if (Ensure()) Check(instance_->SetInt(name, value), "int", name);
}
int Animator::GetInt(const std::string& name) const {
    if (!const_cast<Animator*>(this)->Ensure()) return 0;
    ParameterStatus st;
    int v = instance_->GetInt(name, &st);
    Check(st, "int", name);
    return v;
}
// Unlike the getters this does not make an instance, so it answers false until there is one.
bool Animator::HasParameter(const std::string& name) const { return instance_ && instance_->FindParameter(name) >= 0; }

// --- Playback ---

void Animator::SetSpeed(float value) {
    // A negative speed becomes 0, which holds the animation still; it does not play backwards.
    speed = std::max(0.0f, value);
    if (instance_) instance_->SetSpeed(speed);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!Ensure()) return;
    AnimationStatus st = instance_->Play(state, layer, normalizedTime);
    if (st != AnimationStatus::Ok) WarnName(st == AnimationStatus::UnknownLayer ? "no layer for state" : "no state", state);
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Without an instance the call is dropped silently; the warning is for a layer the controller
    // lacks.
    if (Ensure() && instance_->SetLayerWeight(layer, weight) != AnimationStatus::Ok)
        WarnName("no layer", std::to_string(layer));
}
float Animator::GetLayerWeight(int layer) const { return instance_ ? instance_->LayerWeight(layer) : 0.0f; }
int Animator::layerCount() const { return instance_ ? instance_->layerCount() : 0; }
bool Animator::IsInTransition(int layer) const { return instance_ && instance_->IsInTransition(layer); }
std::string_view Animator::CurrentStateName(int layer) const {
    return instance_ ? instance_->CurrentStateName(layer) : std::string_view{};
}
void Animator::SetUpdateMode(AnimatorUpdateMode mode) {
    updateMode = mode;
    if (instance_) instance_->SetUpdateMode(mode);
}

// --- Overrides and callbacks ---

void Animator::SetClipOverride(const std::string& slotName, std::shared_ptr<const AnimationClip> clip) {
    // The new clip may animate properties the table did not have. The table then grows, and
    // StepAnimation binds the additions before it advances.
    if (Ensure() && instance_->SetClipOverride(slotName, std::move(clip)) != AnimationStatus::Ok)
        WarnName("no clip slot", slotName);
}

const AnimationClip* Animator::SlotClip(const std::string& slotName) const {
    return instance_ ? instance_->SlotClip(slotName) : nullptr;
}

std::vector<StateCallback*> Animator::StateCallbacks(int layer, std::string_view state) const {
    std::vector<StateCallback*> out;
    if (!instance_) return out;
    int s = instance_->controller().FindState(layer, state);
    if (s < 0 || layer < 0 || layer >= static_cast<int>(callbacks_.size())) return out;
    // The pointers belong to entries of callbacks_, which MakeInstance clears, so they must not be
    // kept across a controller change.
    for (const auto& c : callbacks_[static_cast<size_t>(layer)][static_cast<size_t>(s)]) out.push_back(c.callback);
    return out;
}

// --- Binding and writing the pose ---

void Animator::BindNew() {
    const BindingTable& table = instance_->bindings();
    // The table only grows at its end: with 10 bound and 12 in the table, entries 10 and 11 are
    // resolved. The slot is added first because Resolve writes into it, and it stays when
    // resolving fails.
    while (static_cast<int>(bound_.size()) < table.size()) {
        bound_.emplace_back();
        Resolve(static_cast<int>(bound_.size()) - 1);
    }
}

// Resolved entries are left alone: Resolve takes the property's present value as its default, and
// by now that may be an animated value.
void Animator::RetryUnresolved() {
    if (!instance_) return;
    for (size_t i = 0; i < bound_.size(); ++i)
        if (!bound_[i].resolved) Resolve(static_cast<int>(i));
}

// Points entry i at its target and records the target's current value as the binding's default.
// resolved is set last, so each early return leaves an entry that WritePose skips and
// RetryUnresolved tries again.
void Animator::Resolve(int i) {
    const PropertyBinding& pb = instance_->bindings()[i];
    Bound& b = bound_[static_cast<size_t>(i)];
    b = Bound{};
    b.kind = pb.kind;
    // An empty path means the animator's own object.
    Transform* t = pb.path.empty() ? &transform() : transform().Find(pb.path);
    if (!t) {
        WarnName("no object at path", pb.path);
        return;
    }
    Vec4 def{0};
    switch (pb.kind) {
        case PropertyKind::LocalPosition: def = Vec4{t->localPosition(), 0}; break;
        case PropertyKind::LocalRotation: def = FromQuat(t->localRotation()); break;
        case PropertyKind::LocalScale: def = Vec4{t->localScale(), 0}; break;
        case PropertyKind::Active: def = Vec4{t->object().activeSelf() ? 1.0f : 0.0f, 0, 0, 0}; break;
        case PropertyKind::Float:
        case PropertyKind::Color: {
            Component* c = FindByTypeName(t->object(), pb.component);
            const FieldInfo* f = c ? c->type()->FindField(pb.field) : nullptr;
            const FieldCodec* want = pb.kind == PropertyKind::Float ? &Codec<float>::Get() : &Codec<Color>::Get();
            // Codecs are compared by address, so the field must be exactly a float or a Color.
            // WritePose relies on this when it casts the untyped field pointer; an int field of
            // the right name is refused.
            if (!f || f->codec != want) {
                WarnName(std::string("no ") + PropertyKindName(pb.kind) + " field", pb.path + ":" + pb.component + "." + pb.field);
                return;
            }
            b.field = f->address(c->type()->fromComponent(c));
            // A component can be removed while its object lives on, so a field follows the
            // component's token. The other kinds take the object's token below.
            b.alive = c->lifeToken();
            if (pb.kind == PropertyKind::Float) {
                def = Vec4{*static_cast<float*>(b.field), 0, 0, 0};
            } else {
                const Color& col = *static_cast<Color*>(b.field);
                def = Vec4{col.r, col.g, col.b, col.a};
            }
            break;
        }
    }
    b.transform = t;
    if (!b.alive) b.alive = t->object().lifeToken();
    b.resolved = true;
    instance_->SetDefault(i, def);
}

void Animator::WritePose() {
    const auto& values = instance_->pose().values;
    for (size_t i = 0; i < bound_.size() && i < values.size(); ++i) {
        Bound& b = bound_[i];
        // The order matters: an unresolved entry has no life token to read, and the transform and
        // field pointers may dangle once the token is false. Entries bound after MarkIdle have no
        // idle flag and are written.
        if (!b.resolved || !*b.alive || (i < idle_.size() && idle_[i])) continue;
        const Vec4& v = values[i];
        Transform& t = *b.transform;
        switch (b.kind) {
            case PropertyKind::LocalPosition: {
                Vec3 p{v};
                // Transforms are set only when the value differs exactly, so a bone at rest causes
                // no setter call. Fields further down are stored every time.
                if (p != t.localPosition()) t.SetLocalPosition(p);
                break;
            }
            case PropertyKind::LocalRotation: {
                Quat q = ToQuat(v);
                const Quat& cur = t.localRotation();
                // Compared by component: q and -q are the same turn but count as different, which
                // costs one extra set and nothing else.
                if (q.x != cur.x || q.y != cur.y || q.z != cur.z || q.w != cur.w) t.SetLocalRotation(q);
                break;
            }
            case PropertyKind::LocalScale: {
                Vec3 s{v};
                if (s != t.localScale()) t.SetLocalScale(s);
                break;
            }
            case PropertyKind::Active: {
                // A pose value of 0.5 is on and 0.49 is off. SetActive is called only on a change
                // of the object's own flag.
                bool on = v.x >= 0.5f;
                if (t.object().activeSelf() != on) t.object().SetActive(on);
                break;
            }
            case PropertyKind::Float: *static_cast<float*>(b.field) = v.x; break;
            case PropertyKind::Color: *static_cast<Color*>(b.field) = Color{v.x, v.y, v.z, v.w}; break;
        }
    }
}

void Animator::MarkIdle() {
    // A character carries every skin it may wear and shows one or two: the others' bones are
    // inactive. Their curves are neither evaluated nor written. A pose depends only on the
    // controller's state, never on the pose written before, so a bone that becomes active
    // takes at the next animation step exactly the pose it would have had.
    idle_.resize(bound_.size());
    for (size_t i = 0; i < bound_.size(); ++i) {
        const Bound& b = bound_[i];
        // Active curves must never be idle, or an object switched off could not be switched on
        // again by its own curve. Float and colour fields also keep being written on inactive
        // objects.
        const bool transformProperty = b.kind == PropertyKind::LocalPosition || b.kind == PropertyKind::LocalRotation ||
                                       b.kind == PropertyKind::LocalScale;
        // The hierarchy counts, so a bone below an inactive parent is idle even if its own flag is
        // set. The life token is tested before the transform is touched.
        idle_[i] = transformProperty && b.resolved && *b.alive && !b.transform->object().activeInHierarchy();
    }
}

// --- Stepping ---

void Animator::StepAnimation(const AnimationTime& time) {
    if (!Ensure()) return;
    std::shared_ptr<ControllerInstance> keep = instance_;  // alive while its events are delivered
    // Runs before Advance so that the default of each new binding is known when the pose is
    // evaluated.
    if (static_cast<int>(bound_.size()) != keep->bindings().size()) BindNew();
    // speed and updateMode are public fields and may be written without the setters, so they are
    // copied again at every step.
    keep->SetSpeed(speed);
    keep->SetUpdateMode(updateMode);
    MarkIdle();
    keep->SetIdleBindings(&idle_);
    const AnimationStepResult& result = keep->Advance(time);
    keep->SetIdleBindings(nullptr);
    // Whatever joined the table during Advance gets its target before the pose is written.
    if (static_cast<int>(bound_.size()) != keep->bindings().size()) BindNew();
    WritePose();
    Deliver(result, keep);
    // A hook or callback may have switched the animator off or replaced its controller; this
    // step's root motion then no longer applies.
    if (!isActiveAndEnabled() || keep != instance_) return;
    ApplyRootMotion(result.root);
}

void Animator::Deliver(const AnimationStepResult& result, const std::shared_ptr<ControllerInstance>& keep) {
    if (result.events.empty()) return;
    delivering_ = true;
    for (const AnimationEvent& e : result.events) {
        if (!isActiveAndEnabled()) break;  // a hook switched this animator off: the rest waits no more
        if (e.kind == AnimationEventKind::Hook) {
            DeliverHook(e);
            continue;
        }
        if (e.layer >= static_cast<int>(callbacks_.size())) continue;
        auto& list = callbacks_[static_cast<size_t>(e.layer)][static_cast<size_t>(e.state)];
        for (size_t i = 0; i < list.size(); ++i) {
            StateCallback* cb = list[i].callback;
            if (e.kind == AnimationEventKind::StateEntered) cb->OnStateEntered(*this, e.layer);
            else cb->OnStateExited(*this, e.layer);
        }
    }
    (void)keep;
    delivering_ = false;
    // The swap also happens when the loop above broke off early. delivering_ is already false, so
    // SetController acts at once again. StepAnimation then sees that instance_ has changed and
    // skips root motion.
    if (pendingController_) {
        pendingController_ = false;
        MakeInstance(std::move(nextController_));
    }
}

void Animator::DeliverHook(const AnimationEvent& e) {
    const std::string& name = e.hook->operation;
    OpArg arg = ToOpArg(e.hook->argument);
    int receivers = 0;
    const auto& comps = object().components();
    // Goes by index and reads the size anew each time, because an operation may add components to
    // this object and so move the list's storage.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        const TypeInfo* type = c->type();
        const OpInfo* op = type ? type->FindOp(name) : nullptr;
        if (!op) continue;
        ++receivers;
        // The argument is converted for each receiver, as operations of the same name may declare
        // different argument kinds.
        op->call(type->fromComponent(c), ConvertArg(arg, op->arg));
    }
    if (receivers == 0)
        if (AnimationSystem* sys = AnimationSystem::Of(world())) sys->WarnUnreceivedHook(e.clip->name(), name, object());
}

void Animator::ApplyRootMotion(const RootDelta& root) {
    Transform& t = transform();
    // Read after WritePose, so a curve on the animator's own transform is already included.
    Quat rot = t.rotation();
    Vec3 pos = t.position();
    // The displacement is in the object's frame: it is scaled first, then turned into world space.
    // At scale 2, 0.5 along local z moves the object 1 along its own z axis in the world.
    deltaPosition_ = rot * (root.displacement * t.lossyScale());
    // Multiplying on the right turns about the object's own up axis, also when it is tilted.
    // Normalising keeps rounding errors from building up over many steps.
    rootRotation_ = glm::normalize(rot * math::AngleAxis(root.yaw, math::kUp));
    // The same turn seen from world space: deltaRotation_ * rot gives rootRotation_.
    deltaRotation_ = glm::normalize(rootRotation_ * glm::inverse(rot));
    rootPosition_ = pos + deltaPosition_;

    bool handled = false;
    const auto& comps = object().components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // A disabled handler does not count, so the animator falls back to moving the transform
        // itself.
        if (!c->HandlesAfterAnimationStep() || !c->isActiveAndEnabled()) continue;
        handled = true;
        c->OnAfterAnimationStep();
    }
    // One handler is enough to take over completely: the transform is then not moved here, even
    // with applyRootMotion set. The handlers read the values stored above, which are therefore
    // computed before the loop.
    if (handled || !applyRootMotion) return;
    // Without motion the transform is left untouched, not even rewritten with a renormalised
    // rotation.
    if (root.displacement == Vec3{0} && root.yaw == 0.0f) return;
    t.SetPositionAndRotation(rootPosition_, rootRotation_);
}

}  // namespace sw
