#pragma once
// LevelRoster: who and what is in play on a level. Characters and props add themselves
// when they are set up and leave when they die; the stage flow reads the live counts.

#include <vector>

#include "platform/scene/ref.h"

namespace sw {

class BreakableOnTheWayController;
class ColorableController;
class EnemyController;
class EnvironmentObject;
class HeavyWeapon;
class Object;
class PainterController;
class SideKickController;
class Transform;
class ZombieController;

struct LevelRoster {
    std::vector<Ref<EnemyController>> _allEnemies;
    std::vector<Ref<SideKickController>> _allSideKicks;
    std::vector<Ref<Transform>> coverPoses;  // usable cover positions, kept by the cover points
    std::vector<Ref<ZombieController>> _allZombies;
    std::vector<Ref<PainterController>> _allPainters;
    std::vector<Ref<ColorableController>> _allColorableObjects;
    std::vector<Ref<BreakableOnTheWayController>> _allBreakableOnTheWayObjects;
    std::vector<Ref<EnvironmentObject>> _allRigidEnvironments;

    // Root objects of the current stage's characters that still count as targets.
    std::vector<Ref<Object>> _stageTargets;

    int spawnedZombieKilledCount = 0;
    int spawnZombieCount = 0;
    int spawnedEnemyKilledCount = 0;
    int spawnEnemyCount = 0;
    int spawnedSideKickKilledCount = 0;
    int spawnSideKickCount = 0;

    // Live counts of the current stage.
    int activeZombies = 0;
    int activeEnemies = 0;
    int activeSideKicks = 0;
    int activePainterCount = 0;
    int activeColorableObjects = 0;

    std::vector<Ref<HeavyWeapon>> heavyWeapons;  // of the current stage
    std::vector<Ref<Transform>> formations;      // sidekick formation slots of all stages

    bool _thereIsNoise = false;  // a shot or blast has alerted the stage's enemies
    bool _playerInput = false;   // the player is giving input
    bool levelFinished = false;

    int _breakableOnTheWayFinalObjectCount = 0;  // unbroken final breakables of a break level

    // Colour-level counts: the props of the stage, those painted, and their summed health.
    int allColorableCount = 0;
    int colorablePaintedCount = 0;
    int allColorableObjectsSumHealth = 0;
    int allColorableObjectsSumHealthStarted = 0;
};

// The live entries of a roster list as As (T or a base of it), in order. A copy: whoever is
// hit while the copy is walked may leave the list.
template <class As, class T>
std::vector<As*> LiveOf(const std::vector<Ref<T>>& list) {
    std::vector<As*> out;
    out.reserve(list.size());
    for (const Ref<T>& r : list)
        if (T* p = r.get()) out.push_back(p);
    return out;
}

// Takes every reference to item out of a roster list.
template <class T, class P>
void RemoveFrom(std::vector<Ref<T>>& list, const P* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return r.get() == item; });
}

}  // namespace sw
