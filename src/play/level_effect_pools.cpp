/*
 * Replays pooled effects at new positions, taking slots in turn through an index the caller keeps.
 */
#include "play/level_effect_pools.h"

#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace sw {

void LevelEffectPools::ShowAt(Object& effect, const Vec3& position) {
    effect.SetActive(false);
    effect.transform().SetPosition(position);
    effect.SetActive(true);
}

Object* LevelEffectPools::ShowNext(std::vector<Ref<Object>>& pool, int& index, const Vec3& position) {
    const int count = static_cast<int>(pool.size());
    if (count == 0) return nullptr;
    if (index < 0 || index >= count) index = 0;
    Object* effect = pool[static_cast<size_t>(index)].get();
    if (effect) ShowAt(*effect, position);
    // Moves on even when the slot's reference is dead, so one lost effect cannot stall the pool;
    // with 3 slots, 2 wraps to 0.
    index += 1;
    if (index >= count) index = 0;
    return effect;
}

}  // namespace sw
