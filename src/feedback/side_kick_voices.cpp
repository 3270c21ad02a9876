/*
 * Lets a sidekick's new line start over one still playing while the level's player has a non-empty
 * sidekick list.
 */
#include "feedback/side_kick_voices.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"
#include "play/level_services.h"
#include "play/player_state.h"

namespace sw {

SideKickVoices::SideKickVoices() : CastVoices("SideKickVoices") {}

bool SideKickVoices::MayOverlap() const {
    // With no level manager or no player the answer is no overlap, so a second line is dropped.
    const PlayerState* player = _gamePlayManager ? _gamePlayManager->_playerController.get() : nullptr;
    return player && !player->_sideKicks.empty();
}

void SideKickVoices::Describe(TypeBuilder<SideKickVoices>& t) {
    DescribeVoices(t);
    t.Field("_sideKick", &SideKickVoices::_sideKick);
}

}  // namespace sw
