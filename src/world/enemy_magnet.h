#pragma once
// On a zombie: once the player's vacuum volume has caught it, the zombie is drawn toward the
// player and shrinks with the distance, until a magnet deactivator swallows it.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class NavAgent;
class Rigidbody;
class ZombieTarget;

class EnemyMagnet : public Component {
public:
    Ref<ZombieTarget> _zombieController;  // may be empty
    Ref<NavAgent> _navMeshAgent;
    bool isAvailableFormagnet = false;
    Ref<LevelServices> _gamePlayManager;
    float firstDistance = 0;  // [m] to the player when caught
    bool collided = false;

    // Finds the gameplay manager and the physics body.
    void OnStarted() override;
    // Once caught: 10 m/s toward the player, scaled by distance / firstDistance.
    void OnPhysicsStep() override;
    // The first stay of the player catches the zombie.
    void OnTriggerStay(Collider& other) override;

    static void Describe(TypeBuilder<EnemyMagnet>& t);

private:
    Ref<Rigidbody> rb_;
};

}  // namespace sw
