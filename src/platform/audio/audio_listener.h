#pragma once
// Where sound is heard from: the first active, enabled AudioListener (usually on
// the main camera) gives the listener its pose in the AudioSystem's Present step.
// The global volume (the game's sound switch) belongs to the world's audio
// service; the static helpers read and set it.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class AudioListener : public Component {
public:
    static void Describe(TypeBuilder<AudioListener>&) {}

    // Sets the global volume of every sound in the world [0..1, clamped]; no-op without audio.
    static void SetGlobalVolume(World& world, float volume);
    // Returns the global volume (1 without audio).
    static float GlobalVolume(const World& world);
};

}  // namespace sw
