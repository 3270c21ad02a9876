/*
 * Ties the shared voice machinery to the player's state, whose death flag mutes new lines; with no
 * player set, nothing is muted.
 */
#include "feedback/player_voice.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"
#include "play/player_state.h"

namespace sw {

PlayerVoice::PlayerVoice() : Voices("PlayerVoice") {}

bool PlayerVoice::Silenced() const { return _player && _player->_death; }

void PlayerVoice::Describe(TypeBuilder<PlayerVoice>& t) {
    DescribeVoices(t);
    t.Field("_player", &PlayerVoice::_player);
}

}  // namespace sw
