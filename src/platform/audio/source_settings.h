#pragma once
// What every audio backend keeps of one source: the settings the game sets and
// reads back. A backend's own per-source record derives from it and adds what its
// device needs. Library-free.

#include "platform/audio/audio_types.h"

namespace sw {

struct SourceSettings {
    ClipHandle clip;          // none, or a clip the service knows
    float volume = 1.0f;      // [0..1]
    float pitch = 1.0f;       // [0.01..3]
    bool loop = false;
    bool spatial = false;     // placed in space; 2D otherwise
    Vec3 position{0, 0, 0};   // [m], heard only when spatial
};

}  // namespace sw
