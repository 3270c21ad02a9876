#pragma once
// A painter (or, in break levels, a soldier follower): stands or wanders until the player
// comes near, joins the player's follower chain and, once a painting event sends it, walks to
// the stage's colorable target of the moment and paints it; with no target left it dances. A
// joined painter that touches a zombie or an obstacle dies (taking the zombie with it), and
// the last painter's death loses the level. Walk and run clips move the body by root motion;
// the navigation agent only steers. The behaviour is in painter_controller.cpp; deaths in
// painter_controller_deaths.cpp.

#include <string>
#include <vector>

#include "core/painting_enums.h"
#include "core/player_enums.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace sw {

class AnimationClip;
class Animator;
class CapsuleCollider;
class CoinHit;
class ColorableController;
class DeactivateMe;
class EventRunner;
class Flicker;
class LevelServices;
class NavAgent;
class ParticleEffect;
class PlayerState;
class RagdollPuppet;
class TemplateAsset;
class Transform;

class PainterController : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    FollowerType _followerType = FollowerType::Painter;  // stage: Painter in colour levels, Soldier in break levels
    Ref<Transform> _painterSetup;                        // its first child is the look-at point
    Ref<RagdollPuppet> ragdoll;
    std::vector<int> _leftArmMuscleIndex{9, 8};
    std::vector<int> _rightArmMuscleIndex{12, 11};
    std::vector<int> _spineMuscleIndex{14, 7};
    Ref<Transform> _headJoint;                     // where FlyRagdoll strikes
    std::vector<Ref<EventRunner>> _eventingScripts;  // run when it dies
    PainterState _painterState = PainterState::idle;
    PainterStartBehaviour _startBehaviour = PainterStartBehaviour::Idle;
    Ref<Transform> _idleSkinsHolderPainter, _joinedSkinsHolderPainter, _deadSkinsHolderPainter;
    Ref<Transform> _idleSkinsHolderSoldier, _joinedSkinsHolderSoldier, _deadSkinsHolderSoldier;
    std::vector<Ref<Object>> _idleSkins, _joinedSkins, _deadSkins;  // built by SetSkin
    Ref<CapsuleCollider> _collider;
    Ref<Animator> _animator;
    std::vector<AssetRef<AnimationClip>> _idleAnimationClips;
    std::vector<AssetRef<AnimationClip>> _walkAnimationClips;
    std::vector<AssetRef<AnimationClip>> _runAnimationClips;
    Ref<NavAgent> _agent;
    Ref<DeactivateMe> deactivateMe;
    float deactivateDelay = 3;  // [s] from death to hiding
    Ref<ColorableController> _colorableController;  // the colorable approached or painted
    Ref<Transform> _targetTransform;
    TargetType _targetType = TargetType::None;
    float _targetDistance = 0;  // [m, ground distance] when the target was chosen
    Ref<Transform> _lookatPoint;
    float _followSpeed = 1.5f;  // animation "Speed" while following or painting
    float _wanderSpeed = 0.6f;  // animation "Speed" while wandering
    float _colorableSeeRange = 6;  // [m] copied from the placement; nothing reads it
    float _playerSeeRange = 100;   // [m, ground distance] at which it joins the player
    bool walkAutomatically = false;  // never joins the player
    float _groundYPos = 0;           // [m] height the body is held at
    Ref<Transform> _myTransform;
    bool _hit = false;
    Ref<CoinHit> _coinHit;
    int idleSkinId = 0, joinedSkinId = 0, deadSkinId = 0;
    Ref<Flicker> _flicker;
    float wanderTimer = 0;  // [s] threshold of the wander clock
    Vec3 newPos{0};         // the wander destination
    float timer = 0;        // [s] wander clock
    Ref<Object> zombieColliderGO;  // its capsule meets the zombies
    bool paintingLock = false;     // painting: keeps turning toward the colorable
    Ref<ParticleEffect> dropPaintPS;
    Ref<Object> bucket, brush;  // shown once a painter-look follower joins
    bool followLikeSnake = true;  // dragged in the player's follower chain
    int followLikeSnakeOrderId = 0;
    AssetRef<TemplateAsset> puff;  // the join effect
    Ref<Object> _sp;
    bool isDancing = false;
    float unpin = 10;
    Vec3 force3{0, 4000, 2500};

    // Finds its partners and lets the agent move, not turn, the body.
    void OnCreated() override;
    // Resolves a Random start, counts itself among the living painters, resets and dresses.
    void OnStarted() override;
    // Joining, target choice, the speed blend, wandering, the painting turn and the height.
    void OnUpdate() override;
    // Places the body at the agent's next position and steers it (not while in the chain).
    void OnAfterAnimationStep() override;
    bool HandlesAfterAnimationStep() const override { return true; }
    // A joined painter dies touching a zombie (killing it) or an obstacle.
    void OnTriggerEnter(Collider& other) override;

    // Back to its start behaviour with agent and collider on and the triggers cleared.
    void Reset();
    // Rebuilds the skin lists for _followerType and shows a random idle skin.
    void SetSkin();
    // Starts path finding to its target (a repeating CalculatePathToTarget).
    void SawSomething();
    // Begins painting the held colorable (called by the colorable it entered).
    void MakePainting();
    // Sets the animation bool "Painting" false.
    void Run();

    // Joining the player, choosing a target, paths and wandering.
    void CheckTarget();
    void CheckCloserTarget();
    void CalculatePathToTarget();
    void Wander();
    void MakeWander();
    // Returns a random point within dist of origin projected onto the mesh (within dist, areas
    // of layermask), or origin when none is near.
    static Vec3 RandomNavSphere(World& world, Vec3 origin, float dist, int layermask);

    // State callbacks of the animation controller.
    void SetIdleAnimations(const std::string& animName);
    void SetWalkAnimations(const std::string& animName);
    void SetRunAnimations(const std::string& animName);

    // Event hooks of the clips.
    void HitEnd();
    void EatCollider();
    void Eat() {}
    void DropSFX() {}
    void AttackState() {}
    void HitState() {}
    void StandingState() {}
    void PlaySFX(int /*id*/) {}

    // Deaths. Death runs once; player: killed by the player's side (pays).
    void Death(bool player);
    // Dies touching a zombie or an obstacle: blood, the dead skin, out of the follower chain.
    void DeadWithZombie();
    // A hit as a zombie takes one; only newDamageSystem hits on a living painter count.
    void GetHit(bool player, float angle, Vec3 direction, float damage, bool kill, bool weekShot, bool headShot,
                TargetBodyPart bodyPart, bool newDamageSystem);
    void Blow(bool player);
    void BlowFX();
    void FlyRagdoll();

    static void Describe(TypeBuilder<PainterController>& t);

private:
    Routine AddToPlayerFollowerPart();
    PlayerState* Player() const;
    Vec3 PlayerPosition() const;
    void SetEmission(float perSecond);
    void DampSpeed(float value, float dt);
    void ShowSkin(bool idle, bool joined, bool dead);
    void ResetTriggers(std::initializer_list<const char*> names);
    void PutRandomClip(const std::vector<AssetRef<AnimationClip>>& clips, const std::string& slot);
    void TurnToward(Vec3 direction, float maxDegrees);
    void BloodFX();
    void Ragdoll(float killDuration);
    // Dies with blood, the sinking body, the ragdoll let go and the dead skin.
    void DieStruck(bool player);
};

}  // namespace sw
