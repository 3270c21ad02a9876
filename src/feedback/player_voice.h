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

protected:
    // The dead player says nothing; its lines keep their pitch in slow motion.
    bool Silenced() const override;
    bool SlowsDown() const override { return false; }
};

}  // namespace sw
