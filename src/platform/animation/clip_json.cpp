#include "platform/animation/clip_json.h"

#include "platform/animation/animation_json.h"

namespace sw {

namespace animjson {

namespace {

PropertyKind ReadKind(const std::string& s, const std::string& at) {
    if (s == "position") return PropertyKind::LocalPosition;
    if (s == "rotation") return PropertyKind::LocalRotation;
    if (s == "scale") return PropertyKind::LocalScale;
    if (s == "active") return PropertyKind::Active;
    if (s == "float") return PropertyKind::Float;
    if (s == "color") return PropertyKind::Color;
    Fail(at, "unknown property \"" + s + "\" (position, rotation, scale, active, float, color)");
}

// Number of authored components of a key value of that kind.
int AuthoredComponents(PropertyKind kind) {
    switch (kind) {
        case PropertyKind::LocalPosition:
        case PropertyKind::LocalScale:
        case PropertyKind::LocalRotation: return 3;
        case PropertyKind::Color: return 4;
        case PropertyKind::Active:
        case PropertyKind::Float: return 1;
    }
    return 1;
}

void ReadKeys(const Json& keys, Curve& curve, int authored, bool euler, Interpolation fallback, const std::string& at) {
    if (!keys.is_array()) Fail(at, "expected an array of keys");
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        std::string kp = at + "/" + std::to_string(i);
        RequireObject(k, kp);
        const Json* t = Member(k, "t");
        if (!t || !t->is_number()) Fail(kp + "/t", "expected the key time in seconds");
        const Json* v = Member(k, "v");
        if (!v) Fail(kp + "/v", "missing");
        Vec4 value;
        if (authored == 4 && v->is_array() && v->size() == 3) {
            value = ReadVector(*v, 3, kp + "/v");
            value.w = 1.0f;
        } else {
            value = ReadVector(*v, authored, kp + "/v");
        }
        if (euler) value = RotationValue(Vec3{value});
        Interpolation interp = fallback;
        if (const Json* ij = Member(k, "i")) interp = ReadInterpolation(*ij, kp + "/i");
        curve.AddKey(t->get<float>(), value, interp);
    }
}

Json WriteKeys(const Curve& curve, int authored, bool euler, Interpolation common) {
    Json keys = Json::array();
    for (const auto& k : curve.keys()) {
        Json o = Json::object();
        o["t"] = k.time;
        Vec4 v = k.value;
        if (euler) v = Vec4{math::ToEuler(Quat{v.w, v.x, v.y, v.z}), 0};
        o["v"] = WriteVector(v, authored);
        if (k.interpolation != common) o["i"] = InterpolationName(k.interpolation);
        keys.push_back(std::move(o));
    }
    return keys;
}

Interpolation CommonInterpolation(const Curve& c) {
    int counts[3] = {0, 0, 0};
    for (const auto& k : c.keys()) ++counts[static_cast<int>(k.interpolation)];
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best]) best = i;
    return static_cast<Interpolation>(best);
}

}  // namespace

Interpolation ReadInterpolation(const Json& j, const std::string& at) {
    if (!j.is_string()) Fail(at, "expected \"linear\", \"step\" or \"smooth\"");
    std::string s = j.get<std::string>();
    if (s == "linear") return Interpolation::Linear;
    if (s == "step") return Interpolation::Step;
    if (s == "smooth") return Interpolation::Smooth;
    Fail(at, "unknown interpolation \"" + s + "\" (linear, step, smooth)");
}

const char* InterpolationName(Interpolation i) {
    switch (i) {
        case Interpolation::Linear: return "linear";
        case Interpolation::Step: return "step";
        case Interpolation::Smooth: return "smooth";
    }
    return "linear";
}

HookArgument ReadArgument(const Json& obj, const std::string& at) {
    int found = 0;
    HookArgument arg;
    if (const Json* m = Member(obj, "int")) {
        if (!m->is_number_integer()) Fail(at + "/int", "expected an integer");
        arg = m->get<int>();
        ++found;
    }
    if (const Json* m = Member(obj, "float")) {
        if (!m->is_number()) Fail(at + "/float", "expected a number");
        arg = m->get<float>();
        ++found;
    }
    if (const Json* m = Member(obj, "string")) {
        if (!m->is_string()) Fail(at + "/string", "expected a string");
        arg = m->get<std::string>();
        ++found;
    }
    if (found > 1) Fail(at, "give at most one of \"int\", \"float\", \"string\"");
    return arg;
}

void WriteArgument(Json& obj, const HookArgument& arg) {
    if (auto* i = std::get_if<int>(&arg)) obj["int"] = *i;
    else if (auto* f = std::get_if<float>(&arg)) obj["float"] = *f;
    else if (auto* s = std::get_if<std::string>(&arg)) obj["string"] = *s;
}

std::shared_ptr<AnimationClip> ReadClip(const Json& j, const std::string& at, const std::string& defaultName) {
    RequireObject(j, at);
    auto clip = std::make_shared<AnimationClip>(ReadString(j, "name", at, defaultName));
    float length = ReadFloat(j, "length", at, 1.0f);
    if (!(length > 0)) Fail(at + "/length", "the length must be above 0 s");
    clip->SetLength(length);
    clip->SetLoop(ReadBool(j, "loop", at, false));

    if (const Json* tracks = Member(j, "tracks")) {
        if (!tracks->is_array()) Fail(at + "/tracks", "expected an array");
        for (size_t i = 0; i < tracks->size(); ++i) {
            const Json& t = (*tracks)[i];
            std::string tp = at + "/tracks/" + std::to_string(i);
            RequireObject(t, tp);
            PropertyBinding b;
            b.path = ReadString(t, "path", tp);
            b.kind = ReadKind(RequireString(t, "property", tp), tp + "/property");
            if (b.kind == PropertyKind::Float || b.kind == PropertyKind::Color) {
                b.component = RequireString(t, "component", tp);
                b.field = RequireString(t, "field", tp);
            }
            Interpolation common = Interpolation::Linear;
            if (const Json* ij = Member(t, "interpolation")) common = ReadInterpolation(*ij, tp + "/interpolation");
            if (b.kind == PropertyKind::Active && !Member(t, "interpolation")) common = Interpolation::Step;
            const Json* keys = Member(t, "keys");
            if (!keys) Fail(tp + "/keys", "missing");
            Curve& c = clip->AddTrack(b);
            ReadKeys(*keys, c, AuthoredComponents(b.kind), b.kind == PropertyKind::LocalRotation, common, tp + "/keys");
        }
    }
    if (const Json* rm = Member(j, "rootMotion")) {
        std::string rp = at + "/rootMotion";
        RequireObject(*rm, rp);
        Vec3 v{0};
        if (const Json* vel = Member(*rm, "velocity")) v = Vec3{ReadVector(*vel, 3, rp + "/velocity")};
        clip->SetRootVelocity(v, ReadFloat(*rm, "turnRate", rp, 0.0f));
        if (const Json* pos = Member(*rm, "position")) ReadKeys(*pos, clip->rootMotion().position, 3, false, Interpolation::Linear, rp + "/position");
        if (const Json* yaw = Member(*rm, "yaw")) ReadKeys(*yaw, clip->rootMotion().yaw, 1, false, Interpolation::Linear, rp + "/yaw");
    }
    if (const Json* hooks = Member(j, "hooks")) {
        if (!hooks->is_array()) Fail(at + "/hooks", "expected an array");
        for (size_t i = 0; i < hooks->size(); ++i) {
            const Json& h = (*hooks)[i];
            std::string hp = at + "/hooks/" + std::to_string(i);
            RequireObject(h, hp);
            float t = ReadFloat(h, "t", hp, -1.0f);
            if (t < 0 || t > clip->length() + 1e-4f) Fail(hp + "/t", "the hook time must lie in [0, length]");
            std::string op = RequireString(h, "op", hp);
            if (op.empty()) Fail(hp + "/op", "empty operation name");
            clip->AddHook(t, std::move(op), ReadArgument(h, hp));
        }
    }
    clip->Finalize();
    return clip;
}

Json WriteClip(const AnimationClip& clip) {
    Json j = Json::object();
    j["kind"] = "AnimationClip";
    j["name"] = clip.name();
    j["length"] = clip.length();
    j["loop"] = clip.loop();
    Json tracks = Json::array();
    for (const auto& t : clip.tracks()) {
        Json o = Json::object();
        o["path"] = t.binding.path;
        o["property"] = PropertyKindName(t.binding.kind);
        if (t.binding.kind == PropertyKind::Float || t.binding.kind == PropertyKind::Color) {
            o["component"] = t.binding.component;
            o["field"] = t.binding.field;
        }
        Interpolation common = CommonInterpolation(t.curve);
        o["interpolation"] = InterpolationName(common);
        bool euler = t.binding.kind == PropertyKind::LocalRotation;
        o["keys"] = WriteKeys(t.curve, AuthoredComponents(t.binding.kind), euler, common);
        tracks.push_back(std::move(o));
    }
    j["tracks"] = std::move(tracks);
    if (clip.hasRootMotion()) {
        const RootMotion& r = clip.rootMotion();
        Json rm = Json::object();
        rm["velocity"] = WriteVector(Vec4{r.velocity, 0}, 3);
        rm["turnRate"] = r.turnRate;
        if (!r.position.empty()) rm["position"] = WriteKeys(r.position, 3, false, Interpolation::Linear);
        if (!r.yaw.empty()) rm["yaw"] = WriteKeys(r.yaw, 1, false, Interpolation::Linear);
        j["rootMotion"] = std::move(rm);
    }
    Json hooks = Json::array();
    for (const auto& h : clip.hooks()) {
        Json o = Json::object();
        o["t"] = h.time;
        o["op"] = h.operation;
        WriteArgument(o, h.argument);
        hooks.push_back(std::move(o));
    }
    j["hooks"] = std::move(hooks);
    return j;
}

}  // namespace animjson

ClipLoadResult ParseClipJson(std::string_view text, std::string_view defaultName) {
    ClipLoadResult r;
    animjson::Json j = animjson::Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        r.error = AnimationAssetError{"", "not valid JSON"};
        return r;
    }
    try {
        r.clip = animjson::ReadClip(j, "", std::string(defaultName));
    } catch (const animjson::ReadError& e) {
        r.error = AnimationAssetError{e.pointer, e.reason};
    }
    return r;
}

std::string ClipToJson(const AnimationClip& clip) { return animjson::WriteClip(clip).dump(2); }

}  // namespace sw
