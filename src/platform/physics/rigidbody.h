#pragma once
// Rigidbody: makes its object a physics body. The colliders on the object and below it (down
// to the next Rigidbody) are its shape; PhysicsSystem writes the simulated pose back to the
// transform after each physics step, and code that sets the transform moves the body:
// kinematic bodies are carried there during the next step (pushing what is in the way),
// dynamic ones teleport, or with sweepCodeMoves stop at walls and slide along them.
// Authored settings written by code are picked up before the next step, and by every
// operation below before it acts.
// The body exists while the component is active and enabled; disabling it drops the body
// (velocities included) and leaves its colliders as colliders without a body.
// Without a physics service in the world the component does nothing and reads defaults.

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

#include <cstdint>

namespace sw {

template <class T> class TypeBuilder;
class PhysicsService;
class PhysicsSystem;

class Rigidbody : public Component {
public:
    // ---- Authored settings ----
    float mass = 1.0f;          // [kg, > 0]
    float drag = 0.0f;          // [1/s, >= 0] velocity shrinks by 1 / (1 + drag · step) a step
    float angularDrag = 0.05f;  // [1/s, >= 0]
    bool useGravity = true;
    bool isKinematic = false;   // moved by code only; feels no forces
    bool interpolate = false;   // the transform shows a blend of the last two steps when drawn
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    // Code moves of this dynamic body's transform up to 2 m a step are swept against solid
    // non-dynamic colliders (player characters); longer moves and bodies without it teleport.
    bool sweepCodeMoves = false;
    // A character's body: after every physics step and at the end of every frame its transform
    // is moved out of solid colliders without a body (fences, walls), along its unfrozen
    // position axes, as the simulation would push a dynamic body out. Kinematic bodies too.
    bool pushOutOfStatic = false;
    // Meets only colliders physics does not move: no other dynamic body, no trigger (ragdolls,
    // loose pieces). Read when the body is made.
    bool stillSolidsOnly = false;

    // Registers the authored fields (in the order above).
    static void Describe(TypeBuilder<Rigidbody>& t);

    // ---- Motion ----
    // Returns the body's position [m] and rotation as simulated (the transform's own without a
    // body): between steps the transform of an interpolated body shows a blend that lags behind.
    Vec3 position() const;
    Quat rotation() const;
    // Returns the velocity [m/s].
    Vec3 velocity() const;
    // Sets the velocity [m/s] (dynamic bodies; frozen axes stay zero).
    void SetVelocity(const Vec3& velocity);
    // Adds to the velocity [m/s].
    void AddVelocity(const Vec3& delta);
    // Returns the angular velocity [rad/s, world axes].
    Vec3 angularVelocity() const;
    // Sets the angular velocity [rad/s].
    void SetAngularVelocity(const Vec3& angularVelocity);
    // Applies a force [N] (this step) or impulse [N·s] at the centre of mass.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Applies a force or impulse at a world point [m].
    void AddForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::Force);
    // Moves a kinematic body to position [m] during the next step (a dynamic one teleports).
    void MovePosition(const Vec3& position);
    // Turns a kinematic body to rotation during the next step (a dynamic one teleports).
    void MoveRotation(const Quat& rotation);
    // Places the body and its transform at once, whatever is in between.
    void Teleport(const Vec3& position, const Quat& rotation);
    // Drives the body toward a world pose each step with the drive's strengths (ragdolls).
    void SetDrive(const BodyDrive& drive);
    // Stops driving the body.
    void ClearDrive();

    // Returns the gravity of the world [m/s²] (zero without a physics service).
    Vec3 worldGravity() const;
    // Returns the service's handle (none while the component is disabled or without a service).
    BodyId body() const { return body_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class PhysicsSystem;
    friend class Collider;

    PhysicsService* service() const;
    PhysicsSystem* system() const;
    BodyDesc Desc() const;
    std::uint8_t FreezeFlags() const;
    // Hands changed authored settings to the service.
    void PushSettings();
    void DropBody();

    BodyId body_{};
    BodyDesc pushed_{};
    std::uint64_t writtenVersion_ = ~std::uint64_t(0);       // transform version after our last write
    std::uint64_t interpolatedVersion_ = ~std::uint64_t(0);  // after an interpolated write
    int depth_ = 0;  // in the hierarchy: parents are written back before their children
};

}  // namespace sw
