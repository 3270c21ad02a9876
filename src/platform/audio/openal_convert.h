#pragma once
// Conversions between our world (+x right, +y up, +z forward: left-handed) and
// OpenAL's right-handed space (-z forward): z flips. Private to openal_audio.cpp.

#include <AL/al.h>

#include <cstdint>

#include "platform/scene/math.h"

namespace sw::openal {

inline Vec3 ToAl(const Vec3& v) { return {v.x, v.y, -v.z}; }

inline ALenum FormatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace sw::openal
