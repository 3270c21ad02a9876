#pragma once
// ArmedOwner: what Shooting reads and writes of the armed character that carries it (its
// target and the distance to it, its shooting range, its re-acquire flag, whether it sits in
// cover). Shooting takes the component on its object that implements it: the armed enemy's
// and the sidekick's controllers do. Targets are seen only through their seams in play/.

namespace sw {

class EnemyTarget;
class Transform;
class ZombieTarget;

enum class ShooterKind { None, Enemy, SideKick };

class ArmedOwner {
public:
    virtual ~ArmedOwner() = default;
    virtual ShooterKind shooterKind() const = 0;
    // The owner's body (`_myTransform`).
    virtual Transform* myTransform() const = 0;
    // The target it aims at (`_targetTransform`), or nullptr.
    virtual Transform* targetTransform() const = 0;
    // Ground distance to the target (`_targetDistance`) [m].
    virtual float targetDistance() const = 0;
    // Shooting range (`_shootRange`) [m].
    virtual float shootRange() const = 0;
    // The target as a zombie (`_zombieController`), or nullptr.
    virtual ZombieTarget* targetZombie() const = 0;
    // The target as an armed enemy (a sidekick's `_enemyController`), or nullptr.
    virtual EnemyTarget* targetEnemy() const = 0;
    // Whether the target enemy is re-acquiring its own target (its `_cleanTarget`).
    virtual bool targetEnemyCleanTarget() const = 0;
    // Sets the owner's `_cleanTarget` (re-acquire its target after a reload).
    virtual void SetCleanTarget(bool clean) = 0;
    // Whether the owner is in its Covered state.
    virtual bool covered() const = 0;
};

}  // namespace sw
