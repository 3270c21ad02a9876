#pragma once
// LevelEffectPools: the level's pooled effects, made once at the level start and taken in
// turn with a wrapping index by whoever shows one.

#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Object;

struct LevelEffectPools {
    Ref<Object> _zombieBloodFX;
    std::vector<Ref<Object>> _zombieBlowFXs;
    int _zombieBlowFxIndex = 0;
    Ref<Object> _enemyBloodFX;
    Ref<Object> _sideKickBloodFX;
    std::vector<Ref<Object>> _coinHitParticles;
    int _coinHitParticleIndex = 0;
    std::vector<Ref<Object>> _zombieIndicators;
    std::vector<Ref<Object>> _colorableConfettiFXs;
    int _colorableConfettiFxIndex = 0;
    std::vector<Ref<Object>> _colorableDollarFXs;
    int _colorableDollarFxIndex = 0;
    std::vector<Ref<Object>> _breakableGemFXs;
    int _breakableGemFXIndex = 0;
    std::vector<Ref<Object>> _colorablePaintingFX;
    int _colorablePaintingFXIndex = 0;
    std::vector<Ref<Object>> _breakableCoinFXs;
    int _breakableCoinFXIndex = 0;
    Ref<Object> _colorableIndicator;

    // Shows an effect anew at position [m, world]: switching it off and on again restarts it
    // at the new place.
    static void ShowAt(Object& effect, const Vec3& position);
    // Shows the pool's next effect (at index, which then moves on and wraps) anew at position
    // [m, world]; returns it, or nullptr for an empty pool or slot.
    static Object* ShowNext(std::vector<Ref<Object>>& pool, int& index, const Vec3& position);
};

}  // namespace sw
