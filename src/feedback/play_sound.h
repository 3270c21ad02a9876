#pragma once
// A sound effect authored on a scene object (soundInd), played by the stage events that run
// on that object, or any effect by id.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class MakeNoise;

class PlaySound : public Component {
public:
    int soundInd = 0;
    Ref<MakeNoise> makeNoise;

    // Takes the effect player to use.
    void SetupP(MakeNoise* mn);
    // Plays effect id.
    void PlaySoundFX(int id);
    // Plays the authored effect (none when soundInd is 0).
    void PlayMySound();

    static void Describe(TypeBuilder<PlaySound>& t);

private:
    MakeNoise* Noise();
};

}  // namespace sw
