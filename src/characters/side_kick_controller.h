#pragma once
// A sidekick: an armed ally that joins the player's formation and fires from it.
// (Being built: this first form holds the fields the stage setup writes; its behaviour
// comes with the sidekicks.)

#include <vector>

#include "level/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EventingScript;
class GamePlayManager;
class Transform;

enum class SideKickState {
    Idle = 0, TakeCover = 1, Covering = 2, Covered = 3, Aiming = 4, Aimed = 5, Rush = 6, Hit = 7, Dead = 8, HeavyWeaponEquipping = 9, HeavyWeaponEquipped = 10, GoingFormationPoint = 11, FiringToLastBreakable = 12
};

class SideKickController : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;
    bool _pasif = false;
    bool _noGrenade = false;
    SpawnHelperType _spawnHelperType = SpawnHelperType::sideKick;
    std::vector<Ref<EventingScript>> _eventingScripts;
    float _targetSeeRange = 5;    // [m]
    float _playerSeeRange = 100;  // [m]
    float _shootRange = 10;       // [m]
    Ref<Transform> _preDefinedCoverPoint;
    float _health = 50;
    SideKickState _sideKickState = SideKickState::Idle;
    float _groundYPos = 0;  // [m]
    bool _spawnedSideKick = false;
    bool followLikeSnake = true;

    // Finds its parts and resets: not built yet (logs once; finds the gameplay manager).
    void Setup();
    // Takes its formation slot: not built yet (logs once).
    void MakeFormationOperations();
    // Stops firing 5 s later: not built yet (logs once).
    void FireLockAfterPlayerStop();

    static void Describe(TypeBuilder<SideKickController>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
