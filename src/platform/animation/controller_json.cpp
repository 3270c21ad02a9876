/*
 * Turns a JSON document into a built AnimationController, or into an error that says where and why
 * reading failed. Text is parsed first and handed on as a value; a reader then walks the value and
 * fills the controller, and Build runs last. Inline clips are read before layers, because clip
 * references in states look among them first. Problems in the document are thrown by Fail with the
 * path of the bad element and caught in ReadControllerValue, so callers get them in the result.
 */
#include "platform/animation/controller_json.h"

#include <map>

#include "platform/animation/animation_json.h"
#include "platform/reflect/json.h"

namespace sw {

namespace {

using animjson::Fail;

// Meant for one Read on a fresh controller. If Read throws, the controller is left partly filled
// and must be dropped, as ReadControllerValue does.
class ControllerReader {
public:
    ControllerReader(AnimationController& c, const ClipResolver& resolve) : c_(c), resolve_(resolve) {}

    void Read(const Value& j) {
        animjson::RequireObject(j, "");
        animjson::CheckMembers(j, "", {"kind", "name", "parameters", "clips", "layers"});
        c_.SetName(animjson::ReadString(j, "name", ""));
        if (const Value* ps = j.Find("parameters")) ReadParameters(*ps);
        if (const Value* cs = j.Find("clips")) {
            if (!cs->isArray()) Fail("/clips", "expected an array");
            for (size_t i = 0; i < cs->array().size(); ++i) {
                auto clip = animjson::ReadClip(cs->array()[i], "/clips/" + std::to_string(i), "");
                // The name is the key by which states refer to the clip, so an inline clip without
                // one could not be used.
                if (clip->name().empty()) Fail("/clips/" + std::to_string(i) + "/name", "an inline clip needs a name");
                inline_[clip->name()] = clip;
                c_.AddClip(clip);
            }
        }
        const Value* layers = j.Find("layers");
        // Layers are the one required member here; parameters and clips may be left out.
        if (!layers || !layers->isArray()) Fail("/layers", "expected an array of layers");
        for (size_t i = 0; i < layers->array().size(); ++i) ReadLayer(layers->array()[i], "/layers/" + std::to_string(i));
    }

private:
    void ReadParameters(const Value& ps) {
        if (!ps.isArray()) Fail("/parameters", "expected an array");
        for (size_t i = 0; i < ps.array().size(); ++i) {
            const Value& p = ps.array()[i];
            std::string at = "/parameters/" + std::to_string(i);
            animjson::RequireObject(p, at);
            animjson::CheckMembers(p, at, {"name", "type", "default"});
            ParameterSpec s;
            s.name = animjson::RequireString(p, "name", at);
            std::string type = animjson::RequireString(p, "type", at);
            if (type == "float") {
                s.kind = ParameterKind::Float;
                s.defaultFloat = animjson::ReadFloat(p, "default", at, 0.0f);
            } else if (type == "int") {
                s.kind = ParameterKind::Int;
                s.defaultInt = animjson::ReadInt(p, "default", at, 0);
            } else if (type == "bool") {
                s.kind = ParameterKind::Bool;
                s.defaultBool = animjson::ReadBool(p, "default", at, false);
            } else if (type == "trigger") {
                // No default is read for a trigger; the spec keeps its initial values.
                s.kind = ParameterKind::Trigger;
            } else {
                Fail(at + "/type", "unknown parameter type \"" + type + "\" (float, int, bool, trigger)");
            }
            c_.AddParameter(s);
        }
    }

    // Returns the slot name of a clip reference, loading it when it is not inline.
    std::string ClipRef(const std::string& ref, const std::string& at) {
        // Inline clips come first, so an inline name hides an external clip with the same
        // reference. After that come clips already loaded, so the resolver runs once per distinct
        // reference, and last the resolver itself.
        if (inline_.count(ref)) return ref;
        auto it = loaded_.find(ref);
        if (it != loaded_.end()) return it->second;
        // The resolver may be empty; the document can then use inline clips alone.
        if (!resolve_) Fail(at, "unknown clip \"" + ref + "\"");
        // Filled in beforehand so that a resolver that returns null without giving a reason still
        // yields a useful message.
        AnimationAssetError err{"", "not found"};
        auto clip = resolve_(ref, err);
        if (!clip) Fail(at, "clip \"" + ref + "\" cannot be loaded: " + err.reason);
        c_.AddClip(clip);
        // The reference and the clip's own name can differ. Callers get the name, since a
        // reference such as a path is just the key for asking the resolver.
        loaded_[ref] = clip->name();
        return clip->name();
    }

    // The matching is exact and case-sensitive. There is no return after the last line because
    // Fail throws.
    static ConditionMode ReadMode(const std::string& s, const std::string& at) {
        if (s == "if") return ConditionMode::If;
        if (s == "ifNot") return ConditionMode::IfNot;
        if (s == "greater") return ConditionMode::Greater;
        if (s == "less") return ConditionMode::Less;
        if (s == "equals") return ConditionMode::Equals;
        if (s == "notEqual") return ConditionMode::NotEqual;
        Fail(at, "unknown condition mode \"" + s + "\" (if, ifNot, greater, less, equals, notEqual)");
    }

    static TransitionSpec ReadTransition(const Value& t, const std::string& at) {
        animjson::RequireObject(t, at);
        animjson::CheckMembers(t, at, {"to", "exitTime", "duration", "offset", "consumesTriggers", "canTransitionToSelf", "conditions"});
        TransitionSpec s;
        s.to = animjson::RequireString(t, "to", at);
        // The presence of the member is what counts, so 0 is not the same as leaving it out: on a
        // looping state, 0 waits for the next loop start, while without it the transition may
        // start as soon as its conditions hold.
        if (t.Find("exitTime")) {
            s.hasExitTime = true;
            s.exitTime = animjson::ReadFloat(t, "exitTime", at, 1.0f);
        }
        // Left out, the duration is 0, which the step treats as an instant switch, and the offset
        // starts the target at its beginning.
        s.duration = animjson::ReadFloat(t, "duration", at, 0.0f);
        s.offset = animjson::ReadFloat(t, "offset", at, 0.0f);
        s.consumesTriggers = animjson::ReadBool(t, "consumesTriggers", at, true);
        s.canTransitionToSelf = animjson::ReadBool(t, "canTransitionToSelf", at, false);
        if (const Value* cs = t.Find("conditions")) {
            if (!cs->isArray()) Fail(at + "/conditions", "expected an array");
            for (size_t i = 0; i < cs->array().size(); ++i) {
                const Value& c = cs->array()[i];
                std::string cp = at + "/conditions/" + std::to_string(i);
                animjson::RequireObject(c, cp);
                animjson::CheckMembers(c, cp, {"parameter", "mode", "threshold"});
                TransitionCondition cond;
                cond.parameter = animjson::RequireString(c, "parameter", cp);
                // With "if" as the default mode, a bool or trigger condition needs just its
                // parameter name.
                cond.mode = ReadMode(animjson::ReadString(c, "mode", cp, "if"), cp + "/mode");
                cond.threshold = animjson::ReadFloat(c, "threshold", cp, 0.0f);
                s.conditions.push_back(std::move(cond));
            }
        }
        return s;
    }

    // One reader serves both blend shapes: twoD selects two parameters and a position per child,
    // otherwise one parameter and a threshold per child. Parameters are kept by name here, and
    // children are appended in document order.
    void ReadBlend(const Value& b, MotionSpec& m, bool twoD, const std::string& at) {
        animjson::RequireObject(b, at);
        if (twoD) animjson::CheckMembers(b, at, {"x", "y", "children"});
        else animjson::CheckMembers(b, at, {"parameter", "children"});
        m.kind = twoD ? MotionKind::Blend2D : MotionKind::Blend1D;
        if (twoD) {
            m.parameterX = animjson::RequireString(b, "x", at);
            m.parameterY = animjson::RequireString(b, "y", at);
        } else {
            m.parameterX = animjson::RequireString(b, "parameter", at);
        }
        const Value* ch = b.Find("children");
        if (!ch || !ch->isArray()) Fail(at + "/children", "expected an array of clips");
        for (size_t i = 0; i < ch->array().size(); ++i) {
            const Value& c = ch->array()[i];
            std::string cp = at + "/children/" + std::to_string(i);
            animjson::RequireObject(c, cp);
            animjson::CheckMembers(c, cp, {"clip", twoD ? "position" : "threshold"});
            BlendChild child;
            // The child stores the name returned by ClipRef, not the text in the document, and an
            // external clip is loaded at this point.
            child.clip = ClipRef(animjson::RequireString(c, "clip", cp), cp + "/clip");
            if (twoD) {
                const Value* pos = c.Find("position");
                // A position has no sensible default and must be given, whereas a missing
                // threshold reads as 0.
                if (!pos) Fail(cp + "/position", "missing");
                Vec4 v = animjson::ReadVector(*pos, 2, cp + "/position");
                child.position = Vec2{v.x, v.y};
            } else {
                child.threshold = animjson::ReadFloat(c, "threshold", cp, 0.0f);
            }
            m.children.push_back(std::move(child));
        }
    }

    void ReadLayer(const Value& l, const std::string& at) {
        animjson::RequireObject(l, at);
        animjson::CheckMembers(l, at, {"name", "weight", "blending", "mask", "entry", "states", "anyState"});
        LayerSpec layer;
        layer.name = animjson::ReadString(l, "name", at);
        layer.weight = animjson::ReadFloat(l, "weight", at, 1.0f);
        std::string blending = animjson::ReadString(l, "blending", at, "override");
        // Any other word is an error, so a misspelt mode does not quietly become an override
        // layer.
        if (blending == "override") layer.blending = LayerBlending::Override;
        else if (blending == "additive") layer.blending = LayerBlending::Additive;
        else Fail(at + "/blending", "expected \"override\" or \"additive\"");
        if (const Value* mask = l.Find("mask")) {
            if (!mask->isArray()) Fail(at + "/mask", "expected an array of child paths");
            for (size_t i = 0; i < mask->array().size(); ++i) {
                // Entries are checked one by one so that the error path names the bad one, for
                // example /layers/0/mask/2.
                if (!mask->array()[i].isString()) Fail(at + "/mask/" + std::to_string(i), "expected a child path");
                layer.mask.push_back(mask->array()[i].asString());
            }
        }
        layer.entryState = animjson::ReadString(l, "entry", at);
        const Value* states = l.Find("states");
        if (!states || !states->isArray()) Fail(at + "/states", "expected an array of states");
        for (size_t i = 0; i < states->array().size(); ++i) {
            const Value& s = states->array()[i];
            std::string sp = at + "/states/" + std::to_string(i);
            animjson::RequireObject(s, sp);
            animjson::CheckMembers(s, sp, {"name", "clip", "blend1d", "blend2d", "speed", "speedParameter", "loop", "callbacks", "transitions"});
            StateSpec st;
            st.name = animjson::RequireString(s, "name", sp);
            // The motion is picked in a fixed order: blend1d, then blend2d, then clip. A state
            // with both "blend1d" and "clip" uses the blend and its clip is not read. Without a
            // blend, the clip is required.
            if (const Value* b1 = s.Find("blend1d")) ReadBlend(*b1, st.motion, false, sp + "/blend1d");
            else if (const Value* b2 = s.Find("blend2d")) ReadBlend(*b2, st.motion, true, sp + "/blend2d");
            else st.motion.clip = ClipRef(animjson::RequireString(s, "clip", sp), sp + "/clip");
            st.speed = animjson::ReadFloat(s, "speed", sp, 1.0f);
            st.speedParameter = animjson::ReadString(s, "speedParameter", sp);
            // Assigned just when the member is present; otherwise the initial value in StateSpec
            // stands, not the false passed here.
            if (s.Find("loop")) st.loop = animjson::ReadBool(s, "loop", sp, false);
            if (const Value* cbs = s.Find("callbacks")) {
                if (!cbs->isArray()) Fail(sp + "/callbacks", "expected an array");
                for (size_t c = 0; c < cbs->array().size(); ++c) {
                    const Value& cb = cbs->array()[c];
                    std::string cp = sp + "/callbacks/" + std::to_string(c);
                    animjson::RequireObject(cb, cp);
                    animjson::CheckMembers(cb, cp, {"type", "fields"});
                    StateCallbackSpec desc;
                    desc.type = animjson::RequireString(cb, "type", cp);
                    // The fields must form an object but are otherwise copied as they are; their
                    // contents are not checked at this stage.
                    if (const Value* f = cb.Find("fields")) {
                        animjson::RequireObject(*f, cp + "/fields");
                        desc.fields = *f;
                    }
                    st.callbacks.push_back(std::move(desc));
                }
            }
            if (const Value* ts = s.Find("transitions")) {
                if (!ts->isArray()) Fail(sp + "/transitions", "expected an array");
                for (size_t t = 0; t < ts->array().size(); ++t)
                    st.transitions.push_back(ReadTransition(ts->array()[t], sp + "/transitions/" + std::to_string(t)));
            }
            layer.states.push_back(std::move(st));
        }
        // These have the same form as a state's own transitions but belong to the layer, and the
        // step considers them whichever state is current.
        if (const Value* any = l.Find("anyState")) {
            if (!any->isArray()) Fail(at + "/anyState", "expected an array");
            for (size_t t = 0; t < any->array().size(); ++t)
                layer.anyState.push_back(ReadTransition(any->array()[t], at + "/anyState/" + std::to_string(t)));
        }
        // The layer is handed over once it is completely read. Layers are added in document order,
        // which matters because the step treats the first as the base layer and blends the rest
        // over it.
        c_.AddLayer(std::move(layer));
    }

    AnimationController& c_;
    // Both this and the controller are held by reference, so they must outlive the reader; it
    // lives for a single expression in ReadControllerValue.
    const ClipResolver& resolve_;
    std::map<std::string, std::shared_ptr<AnimationClip>> inline_;
    // Maps a reference as written in the document to the name of the clip it loaded.
    std::map<std::string, std::string> loaded_;
};

}  // namespace

ControllerLoadResult ParseControllerJson(std::string_view text, const ClipResolver& resolve) {
    ControllerLoadResult r;
    json::ParseResult parsed = json::Parse(text);
    if (!parsed.value) {
        // The path is empty because no document exists yet to point into; the parser's own message
        // carries the detail.
        r.error = AnimationAssetError{"", "not valid JSON: " + parsed.error};
        return r;
    }
    return ReadControllerValue(*parsed.value, resolve);
}

ControllerLoadResult ReadControllerValue(const Value& document, const ClipResolver& resolve) {
    ControllerLoadResult r;
    auto c = std::make_shared<AnimationController>();
    try {
        // Just ReadError is turned into a result here; any other exception, such as one from the
        // resolver, passes through to the caller.
        ControllerReader(*c, resolve).Read(document);
    } catch (const animjson::ReadError& e) {
        r.error = AnimationAssetError{e.pointer, e.reason};
        return r;
    }
    // Build needs the complete controller, so it runs after the whole document is read. The
    // controller is put in the result once it succeeds, so a result with an error holds no
    // controller.
    if (auto e = c->Build()) {
        r.error = *e;
        return r;
    }
    r.controller = std::move(c);
    return r;
}

}  // namespace sw
