/*
 * Collects the parameters, clip slots and layers of a controller under authoring, then turns the
 * names in them into indexes. The Add functions only store what they get and mark the controller
 * unbuilt, so parts can be added in any order and may name things that come later. Build then
 * walks parameters, slots and layers, stops at the first problem with a JSON pointer to it, and
 * writes the found indexes into the stored specs. Clip bindings are made last, once every check
 * has passed.
 */
#include "platform/animation/animation_controller.h"

#include <algorithm>
#include <set>

namespace sw {

namespace {

// Puts a slash before each part, so {"layers", "0"} gives "/layers/0". Parts are not escaped, so
// pass only fixed words and indexes, as the calls here do.
std::string Ptr(std::initializer_list<std::string> parts) {
    std::string p;
    for (const auto& s : parts) {
        p += '/';
        p += s;
    }
    return p;
}

std::string N(size_t i) { return std::to_string(i); }

// The message for too many blend children spells this number out as text, so change both together.
constexpr size_t kMaxBlendChildren = 16;

// Equality tests are for ints only: a float parameter can be compared with Greater or Less but not
// for an exact value. A mode outside the enumerators fits nothing.
bool ModeFits(ConditionMode mode, ParameterKind kind) {
    switch (mode) {
        case ConditionMode::If:
        case ConditionMode::IfNot: return kind == ParameterKind::Bool || kind == ParameterKind::Trigger;
        case ConditionMode::Greater:
        case ConditionMode::Less: return kind == ParameterKind::Float || kind == ParameterKind::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: return kind == ParameterKind::Int;
    }
    return false;
}

}  // namespace

// Names are not checked here; an empty or repeated one is reported by Build.
int AnimationController::AddParameter(const ParameterSpec& desc) {
    parameters_.push_back(desc);
    built_ = false;
    return static_cast<int>(parameters_.size()) - 1;
}

// A clip whose name is already in a slot takes over that slot and its index. A null clip gets a
// new slot, which Build then rejects as missing.
int AnimationController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    built_ = false;
    // The name has to be looked up before the clip is moved into the binding below, which leaves
    // the pointer null.
    int existing = clip ? FindSlot(clip->name()) : -1;
    ClipBinding cb;
    cb.clip = std::move(clip);
    if (existing >= 0) {
        slots_[static_cast<size_t>(existing)] = std::move(cb);
        return existing;
    }
    slots_.push_back(std::move(cb));
    return static_cast<int>(slots_.size()) - 1;
}

int AnimationController::AddLayer(LayerSpec layer) {
    layers_.push_back(std::move(layer));
    built_ = false;
    return static_cast<int>(layers_.size()) - 1;
}

int AnimationController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Slots without a clip are skipped, as they have no name to compare.
int AnimationController::FindSlot(std::string_view clipName) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].clip && slots_[i].clip->name() == clipName) return static_cast<int>(i);
    return -1;
}

int AnimationController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Clearing the flag first means that a failed Build leaves the controller unbuilt, even if it was
// built before. Indexes resolved before the failure stay in the specs.
std::optional<AnimationAssetError> AnimationController::Build() {
    built_ = false;
    auto fail = [](std::string pointer, std::string reason) {
        return std::optional<AnimationAssetError>(AnimationAssetError{std::move(pointer), std::move(reason)});
    };

    std::set<std::string> names;
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name.empty()) return fail(Ptr({"parameters", N(i), "name"}), "empty parameter name");
        if (!names.insert(parameters_[i].name).second)
            return fail(Ptr({"parameters", N(i), "name"}), "duplicate parameter \"" + parameters_[i].name + "\"");
    }
    for (size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].clip) return fail(Ptr({"clips", N(i)}), "missing clip");
    if (layers_.empty()) return fail("/layers", "a controller needs at least one layer");

    // Looks up a float parameter for a blend axis or a speed. The index is written to out even
    // when the kind is wrong, so only the returned flag tells whether it is usable.
    auto floatParam = [&](const std::string& name, int& out) {
        out = FindParameter(name);
        return out >= 0 && parameters_[static_cast<size_t>(out)].kind == ParameterKind::Float;
    };
    // Shared by state and any-state transitions. The destination is searched in layer li only, so
    // a transition cannot lead into another layer.
    auto resolveTransition = [&](size_t li, TransitionSpec& t, const std::string& at) -> std::optional<AnimationAssetError> {
        t.toIndex = FindState(static_cast<int>(li), t.to);
        if (t.toIndex < 0) return fail(at + "/to", "unknown state \"" + t.to + "\"");
        // With neither of the two, nothing would say when the transition is to be taken.
        if (!t.hasExitTime && t.conditions.empty())
            return fail(at, "a transition needs an exit time or at least one condition");
        if (t.duration < 0) return fail(at + "/duration", "negative duration");
        if (t.exitTime < 0) return fail(at + "/exitTime", "negative exit time");
        for (size_t c = 0; c < t.conditions.size(); ++c) {
            auto& cond = t.conditions[c];
            cond.parameterIndex = FindParameter(cond.parameter);
            std::string cp = at + "/conditions/" + N(c);
            if (cond.parameterIndex < 0) return fail(cp + "/parameter", "unknown parameter \"" + cond.parameter + "\"");
            if (!ModeFits(cond.mode, parameters_[static_cast<size_t>(cond.parameterIndex)].kind))
                return fail(cp + "/mode", "condition mode does not fit parameter \"" + cond.parameter + "\"");
        }
        return std::nullopt;
    };

    for (size_t li = 0; li < layers_.size(); ++li) {
        auto& layer = layers_[li];
        std::string lp = Ptr({"layers", N(li)});
        if (layer.states.empty()) return fail(lp + "/states", "a layer needs at least one state");
        // Duplicate names are ruled out for the whole layer first, so the lookups by name below
        // have a single possible match.
        std::set<std::string> stateNames;
        for (size_t si = 0; si < layer.states.size(); ++si) {
            if (!stateNames.insert(layer.states[si].name).second)
                return fail(lp + "/states/" + N(si) + "/name", "duplicate state \"" + layer.states[si].name + "\"");
        }
        // Without an entry name the first state is used; index 0 exists because empty layers were
        // rejected above.
        layer.entry = layer.entryState.empty() ? 0 : FindState(static_cast<int>(li), layer.entryState);
        if (layer.entry < 0) return fail(lp + "/entry", "unknown entry state \"" + layer.entryState + "\"");
        // An authored weight out of range is corrected, not reported: 1.5 becomes 1 and -0.2
        // becomes 0.
        layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);

        for (size_t si = 0; si < layer.states.size(); ++si) {
            auto& st = layer.states[si];
            std::string sp = lp + "/states/" + N(si);
            auto& m = st.motion;
            // The clip whose loop flag the state falls back on. Both branches set it from a
            // resolved slot, and slots were checked for null above, so it can be dereferenced
            // after them.
            const AnimationClip* first = nullptr;
            if (m.kind == MotionKind::Clip) {
                m.slot = FindSlot(m.clip);
                if (m.slot < 0) return fail(sp + "/clip", "unknown clip \"" + m.clip + "\"");
                first = slots_[static_cast<size_t>(m.slot)].clip.get();
            } else {
                const char* key = m.kind == MotionKind::Blend1D ? "/blend1d" : "/blend2d";
                if (m.children.empty()) return fail(sp + key + "/children", "a blend needs at least one clip");
                if (m.children.size() > kMaxBlendChildren)
                    return fail(sp + key + "/children", "a blend holds at most 16 clips");
                if (!floatParam(m.parameterX, m.paramX))
                    return fail(sp + key + (m.kind == MotionKind::Blend1D ? "/parameter" : "/x"),
                                "blend parameter \"" + m.parameterX + "\" is not a float parameter");
                // For a 1D blend the kind test ends the condition early, so paramY is left
                // untouched.
                if (m.kind == MotionKind::Blend2D && !floatParam(m.parameterY, m.paramY))
                    return fail(sp + key + "/y", "blend parameter \"" + m.parameterY + "\" is not a float parameter");
                for (size_t c = 0; c < m.children.size(); ++c) {
                    m.children[c].slot = FindSlot(m.children[c].clip);
                    if (m.children[c].slot < 0)
                        return fail(sp + key + "/children/" + N(c) + "/clip", "unknown clip \"" + m.children[c].clip + "\"");
                }
                // Taken before the sort below: with children listed at thresholds 1 and 0, the one
                // at 1 supplies the loop flag although it ends up second.
                first = slots_[static_cast<size_t>(m.children.front().slot)].clip.get();
                // Sorting waits until the children are checked, so that the index in an error
                // matches the order of the list as given. Equal thresholds keep their order.
                if (m.kind == MotionKind::Blend1D)
                    std::stable_sort(m.children.begin(), m.children.end(),
                                     [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
            }
            // An explicit flag wins even when it is false, so a looping clip can be held by its
            // state.
            st.loops = st.loop.has_value() ? *st.loop : first->loop();
            // Reset first, so that building again after the name was cleared does not keep an old
            // index.
            st.speedParam = -1;
            if (!st.speedParameter.empty() && !floatParam(st.speedParameter, st.speedParam))
                return fail(sp + "/speedParameter", "speed parameter \"" + st.speedParameter + "\" is not a float parameter");
            for (size_t ti = 0; ti < st.transitions.size(); ++ti)
                if (auto e = resolveTransition(li, st.transitions[ti], sp + "/transitions/" + N(ti))) return e;
            // Only emptiness is tested here; whether the type exists is found out when the asset
            // loader makes the callback.
            for (size_t ci = 0; ci < st.callbacks.size(); ++ci)
                if (st.callbacks[ci].type.empty()) return fail(sp + "/callbacks/" + N(ci) + "/type", "empty callback type");
        }
        for (size_t ti = 0; ti < layer.anyState.size(); ++ti)
            if (auto e = resolveTransition(li, layer.anyState[ti], lp + "/anyState/" + N(ti))) return e;
    }

    // Start from an empty table so that bindings of an earlier build or of replaced clips do not
    // linger. The slots all bind into this one table.
    bindings_ = BindingTable{};
    for (auto& slot : slots_) slot = BindClip(slot.clip, bindings_);
    built_ = true;
    return std::nullopt;
}

}  // namespace sw
