/*
 * Lets an enemy's new line start over one still playing while the level's player has a non-empty
 * enemy list.
 */
#include "feedback/enemy_voices.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"
#include "play/level_services.h"
#include "play/player_state.h"

namespace sw {

EnemyVoices::EnemyVoices() : CastVoices("EnemyVoices") {}

bool EnemyVoices::MayOverlap() const {
    // With no level manager or no player the answer is no overlap.
    const PlayerState* player = _gamePlayManager ? _gamePlayManager->_playerController.get() : nullptr;
    return player && !player->_enemies.empty();
}

void EnemyVoices::Describe(TypeBuilder<EnemyVoices>& t) {
    DescribeVoices(t);
    t.Field("_enemy", &EnemyVoices::_enemy);
}

}  // namespace sw
