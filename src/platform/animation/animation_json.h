#pragma once
// Private to the animation service's .cpp files: helpers that read and write the JSON forms
// of clips, controllers and timelines as the engine's Value trees (reflect/value.h). Errors
// carry a JSON pointer and a reason. Authored data is read strictly: members of unknown name
// and members of the wrong type are errors.

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_types.h"
#include "platform/reflect/value.h"

namespace sw::animjson {

// Thrown inside the readers only; the public parse functions turn it into AnimationAssetError.
struct ReadError {
    std::string pointer;
    std::string reason;
};

[[noreturn]] void Fail(const std::string& pointer, const std::string& reason);

void RequireObject(const Value& v, const std::string& at);
// Fails on a member whose name is not in allowed (authored data is read strictly); "comment"
// is always allowed.
void CheckMembers(const Value& obj, const std::string& at, std::initializer_list<const char*> allowed);
const Value& RequireArray(const Value& obj, const char* key, const std::string& at);
float ReadFloat(const Value& obj, const char* key, const std::string& at, float fallback);
int ReadInt(const Value& obj, const char* key, const std::string& at, int fallback);
bool ReadBool(const Value& obj, const char* key, const std::string& at, bool fallback);
std::string ReadString(const Value& obj, const char* key, const std::string& at, const std::string& fallback = {});
std::string RequireString(const Value& obj, const char* key, const std::string& at);
// Reads [x, y, ...] of n numbers (or one number when n == 1).
Vec4 ReadVector(const Value& v, int n, const std::string& at);
Value WriteVector(const Vec4& v, int n);
// Returns a float as the shortest number that reads back exactly.
Value Number(float f);

Interpolation ReadInterpolation(const Value& v, const std::string& at);
const char* InterpolationName(Interpolation i);
// Reads an argument member ("int", "float" or "string") of a hook or signal object.
HookArgument ReadArgument(const Value& obj, const std::string& at);
void WriteArgument(Value& obj, const HookArgument& arg);

// Reads a clip object; defaultName is used when it has no "name".
std::shared_ptr<AnimationClip> ReadClip(const Value& v, const std::string& at, const std::string& defaultName);
Value WriteClip(const AnimationClip& clip);

}  // namespace sw::animjson
