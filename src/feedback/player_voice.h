#pragma once
// The player's spoken lines, played by number on one audio source.

#include "feedback/voices.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"

namespace sw {

class PlayerState;

class PlayerVoice : public Voices {
public:
    Ref<PlayerState> _player;

    PlayerVoice();

    static void Describe(TypeBuilder<PlayerVoice>& t);
};

}  // namespace sw
