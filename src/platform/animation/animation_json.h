#pragma once
// Private to the animation service's .cpp files: reading and writing the JSON forms of clips,
// controllers and timelines with nlohmann-json. Errors carry a JSON pointer and a reason.
// Members of unknown name are ignored; members of the wrong type are errors.

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_types.h"

namespace sw::animjson {

using Json = nlohmann::ordered_json;

// Thrown inside the readers only; the public parse functions turn it into AnimationAssetError.
struct ReadError {
    std::string pointer;
    std::string reason;
};

[[noreturn]] inline void Fail(const std::string& pointer, const std::string& reason) { throw ReadError{pointer, reason}; }

inline const Json* Member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

inline void RequireObject(const Json& j, const std::string& at) {
    if (!j.is_object()) Fail(at, "expected an object");
}

inline float ReadFloat(const Json& obj, const char* key, const std::string& at, float fallback) {
    const Json* m = Member(obj, key);
    if (!m) return fallback;
    if (!m->is_number()) Fail(at + "/" + key, "expected a number");
    return m->get<float>();
}

inline int ReadInt(const Json& obj, const char* key, const std::string& at, int fallback) {
    const Json* m = Member(obj, key);
    if (!m) return fallback;
    if (!m->is_number_integer()) Fail(at + "/" + key, "expected an integer");
    return m->get<int>();
}

inline bool ReadBool(const Json& obj, const char* key, const std::string& at, bool fallback) {
    const Json* m = Member(obj, key);
    if (!m) return fallback;
    if (!m->is_boolean()) Fail(at + "/" + key, "expected true or false");
    return m->get<bool>();
}

inline std::string ReadString(const Json& obj, const char* key, const std::string& at, const std::string& fallback = {}) {
    const Json* m = Member(obj, key);
    if (!m) return fallback;
    if (!m->is_string()) Fail(at + "/" + key, "expected a string");
    return m->get<std::string>();
}

inline std::string RequireString(const Json& obj, const char* key, const std::string& at) {
    const Json* m = Member(obj, key);
    if (!m) Fail(at + "/" + key, "missing");
    if (!m->is_string()) Fail(at + "/" + key, "expected a string");
    return m->get<std::string>();
}

// Reads [x, y, ...] of n numbers (or one number when n == 1).
inline Vec4 ReadVector(const Json& j, int n, const std::string& at) {
    Vec4 v{0};
    if (n == 1 && j.is_number()) {
        v.x = j.get<float>();
        return v;
    }
    if (!j.is_array() || static_cast<int>(j.size()) != n) Fail(at, "expected an array of " + std::to_string(n) + " numbers");
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) Fail(at + "/" + std::to_string(i), "expected a number");
        v[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return v;
}

inline Json WriteVector(const Vec4& v, int n) {
    if (n == 1) return Json(v.x);
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(v[i]);
    return a;
}

Interpolation ReadInterpolation(const Json& j, const std::string& at);
const char* InterpolationName(Interpolation i);
// Reads an argument member ("int", "float" or "string") of a hook or signal object.
HookArgument ReadArgument(const Json& obj, const std::string& at);
void WriteArgument(Json& obj, const HookArgument& arg);

// Reads a clip object; defaultName is used when it has no "name".
std::shared_ptr<AnimationClip> ReadClip(const Json& j, const std::string& at, const std::string& defaultName);
Json WriteClip(const AnimationClip& clip);

}  // namespace sw::animjson
