#include "feedback/enemy_voices.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"

namespace sw {

EnemyVoices::EnemyVoices() : CastVoices("EnemyVoices") {}

void EnemyVoices::Describe(TypeBuilder<EnemyVoices>& t) {
    DescribeVoices(t);
    t.Field("_enemy", &EnemyVoices::_enemy);
}

}  // namespace sw
