#pragma once
// A state callback that plays a clip on the animated object's audio source when its state is
// entered (a door's creak, a siren's start).

#include <string>

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class PlaySoundScript : public StateCallback {
public:
    std::string soundClip;  // sound resource path

    void OnStateEntered(Animator& animator, int layer) override;

    static void Describe(TypeBuilder<PlaySoundScript>& t) { t.Field("soundClip", &PlaySoundScript::soundClip); }
};

}  // namespace sw
