#pragma once
// A hand grenade. The level makes two instances at its start, one the enemies and sidekicks
// share and one for the player; an instance is inactive until launched. Launch sends it on
// an arc that covers _targetDistance on level ground, then the countdown beeps faster and
// faster and the blast kills enemies within 5 m, blows zombies within 6 m apart, pushes the
// loose props within 6 m and turns the player toward it when the blast reaches the player.
// One instance flies at a time: a launch while it is in the air does nothing.
// Grenades thrown by the player are never launched in this game: the player's grenade
// action only spends a grenade, so the player-thrown countdown is not kept.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace sw {

class CapsuleCollider;
class LevelServices;
class GlobalVars;
class Object;
class Rigidbody;
class Transform;

class Grenade : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    float _targetDistance = 0;  // [m, ground distance] the throw must cover
    float _throwHeigh = 3;      // [m] 3 close, 2 far: fixes the horizontal speed
    Vec3 _direction{0, 0, 1};   // unit, from the thrower toward the target
    Ref<Rigidbody> _rigidbody;
    float _gravity = 9.81f;     // [m/s²] magnitude, taken when created
    Ref<CapsuleCollider> _collider;
    Ref<Object> _explosion;     // the "Explosion" instance, hidden until the first blast
    Ref<Transform> _myTransform;

    // Finds the gameplay manager, its own parts and the world's gravity; makes the hidden explosion.
    void OnCreated() override;

    // Throws the grenade from where it is and starts the countdown (nothing while it flies);
    // player: thrown by the player; targetYPos [m]: the target's ground height.
    void Launch(bool player, float targetYPos);
    // Returns the launch velocity [m/s] for the current distance, height and direction.
    Vec3 LaunchVelocity() const;

    // Ground distance bands of the blast [m]: enemies die inside the first, zombies and props
    // inside the second; the player dies inside kPlayerKill (or kPlayerHeavy with a clear
    // line) and takes half its health inside kPlayerHalf with a clear line.
    static constexpr float kEnemyRange = 5;
    static constexpr float kZombieRange = 6;
    static constexpr float kEnvironmentRange = 6;
    static constexpr float kPlayerKill = 1;
    static constexpr float kPlayerHeavy = 3;
    static constexpr float kPlayerHalf = 5;

    static void Describe(TypeBuilder<Grenade>& t);

private:
    Routine Explode(bool player, float targetYPos);
    // One countdown beep: sound effect 15 and a tap of intensity [0..1].
    void Beep(float intensity);
    // The blast itself (kills, blows, pushes, the player's hit).
    void Blast(bool player);
    void BlastPlayer();
    void Vibrate(float intensity, float sharpness);
    void Vibrate(float intensity, float sharpness, float duration);
    GlobalVars* Globals();
};

}  // namespace sw
