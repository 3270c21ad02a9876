/*
 * Converts animation clips to and from JSON values, with text parsing and writing as thin layers
 * on top. Reading walks the document once, building a path such as "/tracks/0/keys/2/v" as it
 * descends, and the first problem ends the walk with a ReadError that ReadClipValue turns into the
 * result's error. Writing mirrors the reader's defaults, so that whatever it omits is read back as
 * the same value. Rotations are Euler angles in the document and quaternions in the curves, and
 * both directions convert at the key level.
 */
#include "platform/animation/clip_json.h"

#include "platform/animation/animation_json.h"
#include "platform/reflect/json.h"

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
        // Rotations are authored as three Euler angles, although the curve stores the four parts
        // of a quaternion.
        case PropertyKind::LocalRotation: return 3;
        case PropertyKind::Color: return 4;
        case PropertyKind::Active:
        case PropertyKind::Float: return 1;
    }
    return 1;
}

void ReadKeys(const Value& keys, Curve& curve, int authored, bool euler, Interpolation fallback, const std::string& at) {
    if (!keys.isArray()) Fail(at, "expected an array of keys");
    for (size_t i = 0; i < keys.array().size(); ++i) {
        const Value& k = keys.array()[i];
        std::string kp = at + "/" + std::to_string(i);
        RequireObject(k, kp);
        CheckMembers(k, kp, {"t", "v", "i"});
        const Value* t = k.Find("t");
        if (!t || !t->isNumber()) Fail(kp + "/t", "expected the key time in seconds");
        const Value* v = k.Find("v");
        if (!v) Fail(kp + "/v", "missing");
        Vec4 value;
        // A colour may leave out alpha and then counts as opaque: [1, 0, 0] is stored as (1, 0, 0,
        // 1). Other lengths go to the general read, which is told to expect four numbers.
        if (authored == 4 && v->isArray() && v->array().size() == 3) {
            value = ReadVector(*v, 3, kp + "/v");
            value.w = 1.0f;
        } else {
            value = ReadVector(*v, authored, kp + "/v");
        }
        // Conversion happens once per key at load, so the curve holds quaternions and no Euler
        // angles.
        if (euler) value = RotationValue(Vec3{value});
        // A key without "i" takes the fallback of its track, which is why WriteKeys may leave "i"
        // out when it equals the common mode.
        Interpolation interp = fallback;
        if (const Value* ij = k.Find("i")) interp = ReadInterpolation(*ij, kp + "/i");
        curve.AddKey(static_cast<float>(t->asDouble()), value, interp);
    }
}

Value WriteKeys(const Curve& curve, int authored, bool euler, Interpolation common) {
    Value keys = Value::MakeArray();
    for (const auto& k : curve.keys()) {
        Value o = Value::MakeObject();
        o.Set("t", Number(k.time));
        Vec4 v = k.value;
        // The curve keeps x, y, z, w, but Quat is built with w first, hence the changed order.
        // Swapping it would write wrong angles without any error.
        if (euler) v = Vec4{math::ToEuler(Quat{v.w, v.x, v.y, v.z}), 0};
        o.Set("v", WriteVector(v, authored));
        if (k.interpolation != common) o.Set("i", Value(InterpolationName(k.interpolation)));
        keys.Push(std::move(o));
    }
    return keys;
}

Interpolation CommonInterpolation(const Curve& c) {
    // The enumerator value is used as the array index, so the modes must stay within 0 to 2; a
    // fourth mode needs a larger array and a longer loop below.
    int counts[3] = {0, 0, 0};
    for (const auto& k : c.keys()) ++counts[static_cast<int>(k.interpolation)];
    int best = 0;
    // The strict comparison in this loop gives ties to the lower enumerator: counts of 2, 2 and 1
    // pick mode 0. A curve without keys also yields mode 0.
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best]) best = i;
    return static_cast<Interpolation>(best);
}

}  // namespace

std::shared_ptr<AnimationClip> ReadClip(const Value& j, const std::string& at, const std::string& defaultName) {
    RequireObject(j, at);
    CheckMembers(j, at, {"kind", "name", "length", "loop", "tracks", "rootMotion", "hooks"});
    auto clip = std::make_shared<AnimationClip>(ReadString(j, "name", at, defaultName));
    float length = ReadFloat(j, "length", at, 1.0f);
    // The negated form also rejects NaN, which a test for length <= 0 would let through.
    if (!(length > 0)) Fail(at + "/length", "the length must be above 0 s");
    // The length must be set before the hooks are read, because their range check asks the clip
    // for it.
    clip->SetLength(length);
    clip->SetLoop(ReadBool(j, "loop", at, false));

    if (const Value* tracks = j.Find("tracks")) {
        if (!tracks->isArray()) Fail(at + "/tracks", "expected an array");
        for (size_t i = 0; i < tracks->array().size(); ++i) {
            const Value& t = tracks->array()[i];
            std::string tp = at + "/tracks/" + std::to_string(i);
            RequireObject(t, tp);
            CheckMembers(t, tp, {"path", "property", "component", "field", "interpolation", "keys"});
            PropertyBinding b;
            b.path = ReadString(t, "path", tp);
            b.kind = ReadKind(RequireString(t, "property", tp), tp + "/property");
            // Only these two kinds name a component and a field. For the others both stay empty,
            // so their binding is identified by path and kind alone.
            if (b.kind == PropertyKind::Float || b.kind == PropertyKind::Color) {
                b.component = RequireString(t, "component", tp);
                b.field = RequireString(t, "field", tp);
            }
            Interpolation common = Interpolation::Linear;
            if (const Value* ij = t.Find("interpolation")) common = ReadInterpolation(*ij, tp + "/interpolation");
            // An on/off property holds its value until the next key unless the track names a mode
            // itself; an explicit "interpolation" wins.
            if (b.kind == PropertyKind::Active && !t.Find("interpolation")) common = Interpolation::Step;
            const Value* keys = t.Find("keys");
            if (!keys) Fail(tp + "/keys", "missing");
            // The curve is filled before the next AddTrack call, so this reference is not held
            // while further tracks are added.
            Curve& c = clip->AddTrack(b);
            ReadKeys(*keys, c, AuthoredComponents(b.kind), b.kind == PropertyKind::LocalRotation, common, tp + "/keys");
        }
    }
    if (const Value* rm = j.Find("rootMotion")) {
        std::string rp = at + "/rootMotion";
        RequireObject(*rm, rp);
        CheckMembers(*rm, rp, {"velocity", "turnRate", "position", "yaw"});
        Vec3 v{0};
        if (const Value* vel = rm->Find("velocity")) v = Vec3{ReadVector(*vel, 3, rp + "/velocity")};
        clip->SetRootVelocity(v, ReadFloat(*rm, "turnRate", rp, 0.0f));
        // The position and yaw keys fall back to Linear, and WriteClip passes the same mode as the
        // common one. Change both together, or keys written without "i" will come back with
        // another mode.
        if (const Value* pos = rm->Find("position")) ReadKeys(*pos, clip->rootMotion().position, 3, false, Interpolation::Linear, rp + "/position");
        if (const Value* yaw = rm->Find("yaw")) ReadKeys(*yaw, clip->rootMotion().yaw, 1, false, Interpolation::Linear, rp + "/yaw");
    }
    if (const Value* hooks = j.Find("hooks")) {
        if (!hooks->isArray()) Fail(at + "/hooks", "expected an array");
        for (size_t i = 0; i < hooks->array().size(); ++i) {
            const Value& h = hooks->array()[i];
            std::string hp = at + "/hooks/" + std::to_string(i);
            RequireObject(h, hp);
            CheckMembers(h, hp, {"t", "op", "int", "float", "string"});
            // The default of -1 makes a missing time fail the range check below, so "t" is in
            // effect required.
            float t = ReadFloat(h, "t", hp, -1.0f);
            // The small tolerance absorbs rounding for a hook at the very end: with a length of 1
            // s, 1.00005 passes and 1.001 fails.
            if (t < 0 || t > clip->length() + 1e-4f) Fail(hp + "/t", "the hook time must lie in [0, length]");
            std::string op = RequireString(h, "op", hp);
            if (op.empty()) Fail(hp + "/op", "empty operation name");
            clip->AddHook(t, std::move(op), ReadArgument(h, hp));
        }
    }
    // Finalising comes last, once tracks, root motion and hooks are all in place.
    clip->Finalize();
    return clip;
}

Value WriteClip(const AnimationClip& clip) {
    Value j = Value::MakeObject();
    j.Set("kind", Value("AnimationClip"));
    j.Set("name", Value(clip.name()));
    j.Set("length", Number(clip.length()));
    j.Set("loop", Value(clip.loop()));
    Value tracks = Value::MakeArray();
    for (const auto& t : clip.tracks()) {
        Value o = Value::MakeObject();
        o.Set("path", Value(t.binding.path));
        o.Set("property", Value(PropertyKindName(t.binding.kind)));
        // The condition must match the one in ReadClip, which demands both members for exactly
        // these kinds.
        if (t.binding.kind == PropertyKind::Float || t.binding.kind == PropertyKind::Color) {
            o.Set("component", Value(t.binding.component));
            o.Set("field", Value(t.binding.field));
        }
        // Taking the most frequent mode as the track's own keeps the output short, since only keys
        // that deviate from it carry "i".
        Interpolation common = CommonInterpolation(t.curve);
        o.Set("interpolation", Value(InterpolationName(common)));
        bool euler = t.binding.kind == PropertyKind::LocalRotation;
        o.Set("keys", WriteKeys(t.curve, AuthoredComponents(t.binding.kind), euler, common));
        tracks.Push(std::move(o));
    }
    j.Set("tracks", std::move(tracks));
    if (clip.hasRootMotion()) {
        const RootMotion& r = clip.rootMotion();
        Value rm = Value::MakeObject();
        rm.Set("velocity", WriteVector(Vec4{r.velocity, 0}, 3));
        rm.Set("turnRate", Number(r.turnRate));
        if (!r.position.empty()) rm.Set("position", WriteKeys(r.position, 3, false, Interpolation::Linear));
        if (!r.yaw.empty()) rm.Set("yaw", WriteKeys(r.yaw, 1, false, Interpolation::Linear));
        j.Set("rootMotion", std::move(rm));
    }
    Value hooks = Value::MakeArray();
    for (const auto& h : clip.hooks()) {
        Value o = Value::MakeObject();
        o.Set("t", Number(h.time));
        o.Set("op", Value(h.operation));
        WriteArgument(o, h.argument);
        hooks.Push(std::move(o));
    }
    j.Set("hooks", std::move(hooks));
    return j;
}

}  // namespace animjson

ClipLoadResult ParseClipJson(std::string_view text, std::string_view defaultName) {
    ClipLoadResult r;
    json::ParseResult parsed = json::Parse(text);
    // On a syntax error the clip stays null and the pointer is empty, as no member can be named.
    if (!parsed.value) {
        r.error = AnimationAssetError{"", "not valid JSON: " + parsed.error};
        return r;
    }
    return ReadClipValue(*parsed.value, defaultName);
}

ClipLoadResult ReadClipValue(const Value& document, std::string_view defaultName) {
    ClipLoadResult r;
    try {
        // The empty root path makes reported pointers start with a slash. If reading fails
        // halfway, the partly built clip is dropped during unwinding and r.clip stays null.
        r.clip = animjson::ReadClip(document, "", std::string(defaultName));
    } catch (const animjson::ReadError& e) {
        r.error = AnimationAssetError{e.pointer, e.reason};
    }
    return r;
}

std::string ClipToJson(const AnimationClip& clip) { return json::Write(animjson::WriteClip(clip), true); }

}  // namespace sw
