#pragma once
// A sidekick: an armed ally placed in a stage. It waits until the player comes near, then
// joins: it changes to its joined look, alerts the stage and takes a place in the player's V
// formation, where the player carries it every frame. From there it fires at the nearest
// zombie, enemy or breakable within its target range, through the armed enemy's cover, aim and
// rush states (ArmedCharacter's, armed_character.cpp). A stage event can send all sidekicks to
// the stage's formation points, where they fire only at breakables; another stops their fire
// 5 s after the player stops. Touching a zombie or an obstacle kills it (and the zombie).
// Its own behaviour is in side_kick_controller.cpp; contact and its part of hits and deaths in
// side_kick_controller_hits.cpp.

#include <vector>

#include "characters/armed_character.h"
#include "core/level_enums.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace sw {

class BreakableOnTheWayController;
class CastVoices;
class EnemyController;
class EnemyTarget;
class LevelServices;
class Object;
class Random;
class SideKickSkin;
class TemplateAsset;
class Transform;

enum class SideKickState {
    Idle = 0, TakeCover = 1, Covering = 2, Covered = 3, Aiming = 4, Aimed = 5, Rush = 6, Hit = 7, Dead = 8,
    HeavyWeaponEquipping = 9, HeavyWeaponEquipped = 10, GoingFormationPoint = 11, FiringToLastBreakable = 12
};

class SideKickController : public ArmedCharacter<SideKickController, SideKickState, Component> {
public:
    static constexpr int kMaxFollowers = 12;  // places in the player's formation

    Ref<Transform> _sideKickSetup;  // child 0 the look point, child 1 the shoot trigger
    SpawnHelperType _spawnHelperType = SpawnHelperType::sideKick;  // not read
    float _playerSeeRange = 100;  // [m] joins when the player comes this near
    std::vector<Ref<EnemyController>> _enemies;
    std::vector<Ref<BreakableOnTheWayController>> _breakablesOnTheWay;
    Ref<EnemyController> _enemyController;
    Ref<BreakableOnTheWayController> _breakableOnTheWayController;
    Ref<SideKickSkin> _sideKickSkin;
    float _aimWeight = 0;
    SideKickState _sideKickState = SideKickState::Idle;
    bool _spawnedSideKick = false;
    bool followLikeSnake = true;
    int followLikeSnakeOrderId = -1;  // its place in the formation, and the index of its formation point
    AssetRef<TemplateAsset> puff;     // join effect
    Ref<Object> _sp;
    bool isFormationActive = false;
    Ref<Object> zombieColliderGO;
    Ref<Transform> _idleSkinsHolder;
    Ref<Transform> _joinedSkinsHolder;
    Ref<Transform> _deadSkinsHolder;
    std::vector<Ref<Object>> _idleSkins;
    std::vector<Ref<Object>> _joinedSkins;
    std::vector<Ref<Object>> _deadSkins;
    int idleSkinId = 0;
    int joinedSkinId = 0;
    int deadSkinId = 0;
    bool levelFinished = false;  // no more firing (5 s after the player stops)

    // Zombies, enemies and breakables nearer than 5 m are targets.
    SideKickController() : ArmedCharacter(5) {}

    // Finds its parts, resets to idle and dresses.
    void Setup();
    void OnUpdate() override;
    // Contact of zombieColliderGO (or its own trigger) with a zombie or an obstacle.
    void OnTriggerEnter(Collider& other) override;

    // Builds the skin lists, draws one of each and shows the idle one.
    void SetSkin();
    void JoiningCheck();
    Routine AddToPlayerFollowerPart();
    // Leaves the player's formation for its formation point of the stage.
    void MakeFormationOperations();
    // Stops firing 5 s later, for the rest of the level.
    void FireLockAfterPlayerStop();
    Routine FireLockAfterPlayerStopIE();

    // Dies touching a zombie or an obstacle, in its dead look (side_kick_controller_hits.cpp).
    void DeadWithZombie();

    // ArmedOwner.
    ShooterKind shooterKind() const override { return ShooterKind::SideKick; }
    EnemyTarget* targetEnemy() const override;
    bool targetEnemyCleanTarget() const override;
    bool covered() const override { return _sideKickState == SideKickState::Covered; }

    static void Describe(TypeBuilder<SideKickController>& t);

private:
    friend class ArmedCharacter<SideKickController, SideKickState, Component>;
    static constexpr float kRushSpeed = 5;  // [m/s]
    static constexpr const char* kRagdollOp = "RaggdolSideKick";

    void TrackTargets();
    void ChooseTarget();
    void TrackBreakables();
    void ChooseBreakable();
    void Looking(float dt);
    bool FormationState() const;
    void ShowSkin(bool idle, bool joined, bool dead);

    // ArmedCharacter's hooks (side_kick_controller_hits.cpp).
    SideKickState& ArmedState() { return _sideKickState; }
    CastVoices* OwnVoices() const;
    SideKickSkin* Skin() const { return _sideKickSkin.get(); }
    Object* BloodFX() const;
    void LookAt(Transform* target);
    void LookAtPlayerWhenHit() { LookAt(PlayerTransform()); }
    Vec2 MoveBlend() const;
    bool FireWindowOpens() { return true; }  // every window of a sidekick is open
    bool HoldsFire() const { return levelFinished; }
    bool PlacedByAgent() const { return isFormationActive; }
    bool TakesDamage() const { return true; }
    void HitTaken() { ShowSkin(false, false, true); }
    void LeaveRoster(LevelServices* level);
    void CountDeath(LevelServices& level);
};

extern template class ArmedCharacter<SideKickController, SideKickState, Component>;

}  // namespace sw
