#pragma once
// Small types of the physics service: handles, shapes, body and collider descriptions,
// query parameters and results, trigger events. Library-free; see physics.h for the service.

#include "platform/scene/math.h"

#include <cstdint>
#include <vector>

namespace sw {

// Opaque handle of a physics object. Zero is "none"; a handle of a removed object stays
// invalid for ever (the service checks a generation count), so stale handles read as absent.
template <class Tag>
struct PhysicsHandle {
    std::uint32_t value = 0;
    // Returns true when the handle names something (it may still have been removed).
    constexpr bool valid() const { return value != 0; }
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(PhysicsHandle, PhysicsHandle) = default;
    friend constexpr auto operator<=>(PhysicsHandle, PhysicsHandle) = default;
};
using BodyId = PhysicsHandle<struct BodyTag>;
using ColliderId = PhysicsHandle<struct ColliderTag>;
using JointId = PhysicsHandle<struct JointTag>;
using CollisionMeshId = PhysicsHandle<struct CollisionMeshTag>;

// Caller's data on a body or collider, returned in hits and events (the component layer
// stores its component there). The service never reads it.
using UserData = std::uint64_t;

// Bit i stands for layer i (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// Position and rotation in one frame.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

// What went wrong when the service refused a request.
enum class PhysicsStatus : std::uint8_t {
    Ok,
    UnknownBody,      // the body handle names nothing (never made or removed)
    UnknownCollider,  // the collider handle names nothing
    UnknownMesh,      // the mesh handle names nothing
    InvalidShape,     // a size, radius or height is not finite and > 0, or a mesh is empty or malformed
    MeshMustBeStatic, // mesh colliders are solid and have no body
    InvalidLayer,     // layer outside 0..31
    SameBody,         // a joint needs two different bodies
};

// Result of a request that makes an object.
template <class Id>
struct Added {
    Id id{};
    PhysicsStatus status = PhysicsStatus::Ok;
    // Returns true when the object was made.
    bool ok() const { return status == PhysicsStatus::Ok; }
};

// ---- Bodies ----

// Freezing per world axis: frozen axes do not move or turn under forces, contacts and velocity.
enum FreezeFlags : std::uint8_t {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// How a force is applied.
enum class ForceMode : std::uint8_t {
    Force,    // [N] continuous, acts during the next step only
    Impulse,  // [N·s] instant change of momentum
};

// A body to add. Its shape is the union of the solid colliders attached to it.
struct BodyDesc {
    Pose pose{};               // world pose; the centre of mass sits at its position
    float mass = 1.0f;         // [kg, > 0], ignored while kinematic
    bool kinematic = false;    // moved by code only, pushes dynamic bodies, feels no forces
    bool useGravity = true;
    float drag = 0.0f;         // [1/s, >= 0] velocity shrinks by 1 / (1 + drag · step) each step
    float angularDrag = 0.05f; // [1/s, >= 0] same for the angular velocity
    std::uint8_t freeze = kFreezeNone;  // FreezeFlags
    bool interpolate = false;  // RenderPose blends the last two steps
    UserData userData = 0;
    // Meets only colliders that physics does not move (static ones, kinematic bodies): no other
    // dynamic body and no trigger (ragdoll bones and loose pieces: they land on the ground and
    // lean on walls, but never shove a character's body or set off its volumes). Read when the
    // body is made.
    bool stillSolidsOnly = false;
};

// How a pose set by code reaches a dynamic body.
enum class MoveMode : std::uint8_t {
    Teleport,  // placed there, whatever is in between
    Swept,     // its solid colliders are swept there against solid non-dynamic colliders,
               // stopping at a hit and sliding along it (characters moved by code)
};

// Drives a body toward a target pose each step (ragdoll puppets following the animation).
struct BodyDrive {
    Pose target{};                 // world pose to reach
    float positionStrength = 1.0f; // [0..1] share of the gap closed per step by velocity
    float rotationStrength = 1.0f; // [0..1] same for the rotation
};

// ---- Colliders ----

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, Mesh };
enum class ShapeAxis : std::uint8_t { X, Y, Z };

// A collider's shape, all values in the collider's own frame and already scaled.
struct ColliderGeometry {
    ShapeKind shape = ShapeKind::Box;
    Vec3 center{0, 0, 0};   // [m] offset of the shape in the collider's frame
    Vec3 size{1, 1, 1};     // [m, > 0] box: full extents
    float radius = 0.5f;    // [m, > 0] sphere, capsule
    float height = 2.0f;    // [m, > 0] capsule: total length including both caps
    ShapeAxis axis = ShapeAxis::Y;    // capsule: long axis
    CollisionMeshId mesh{};          // mesh: made by PhysicsService::CreateMesh
};

// A collider to add.
struct ColliderDesc {
    ColliderGeometry geometry{};
    Pose pose{};            // relative to the attached body, or the world pose when there is none
    BodyId body{};          // attached body; none for level geometry and volumes moved by code
    int layer = 0;          // 0..31, see PhysicsLayers
    bool trigger = false;   // triggers report overlaps and never block
    bool enabled = true;    // disabled colliders are out of the world entirely
    UserData userData = 0;
};

// ---- Joints ----

enum class JointKind : std::uint8_t {
    ConeTwist,  // ball joint: swing inside an elliptic cone around `axis`, twist about it
    Hinge,      // one rotation about `axis`
};

// A joint between a body and the body it hangs from (or the world). The frame is given in
// world space and taken in both bodies' poses at the time the joint is added.
struct JointDesc {
    JointKind kind = JointKind::ConeTwist;
    BodyId body{};              // the moving body (the child bone)
    BodyId connected{};         // the body it hangs from; none = fixed to the world
    Vec3 anchor{0, 0, 0};       // [m, world] joint point
    Vec3 axis{1, 0, 0};         // [world] twist axis (cone-twist) or hinge axis
    Vec3 swingAxis{0, 1, 0};    // [world] reference direction perpendicular to axis
    float swing1 = 45.0f;       // [deg, 0..180] cone half-angle toward swingAxis
    float swing2 = 45.0f;       // [deg, 0..180] cone half-angle toward axis × swingAxis
    float twist = 30.0f;        // [deg, 0..180] twist half-range about axis
    float lowerAngle = -45.0f;  // [deg] hinge limit: the body's turn about axis, right-hand rule
    float upperAngle = 45.0f;   // [deg] hinge limit, >= lowerAngle
    bool collideConnected = false;  // whether the two bodies still collide with each other
};

// ---- Queries ----

// A ray. Lengths of infinity (the default) reach past everything in the world.
struct RayQuery {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};          // any length > 0
    float maxDistance = math::kInfinity;  // [m, > 0]
    LayerMask mask = kAllLayers;      // colliders on other layers are not hit (triggers too)
};

// A sphere moved along a line.
struct SphereSweepQuery {
    Vec3 origin{0, 0, 0};             // sphere centre at the start
    float radius = 0.5f;              // [m, > 0]
    Vec3 direction{0, 0, 1};          // any length > 0
    float maxDistance = 1.0f;         // [m, > 0]; infinity reaches past everything
    LayerMask mask = kAllLayers;
    bool solidStaticOnly = false;     // only solid colliders without a body (walls, the ground)
};

// A sphere at rest.
struct OverlapSphereQuery {
    Vec3 center{0, 0, 0};
    float radius = 0.5f;              // [m, >= 0]
    LayerMask mask = kAllLayers;
};

// One collider struck by a ray or sweep.
struct PhysicsHit {
    Vec3 point{0, 0, 0};     // [m, world]; zero for a sweep that starts inside
    Vec3 normal{0, 0, 0};    // surface normal; −direction for a sweep that starts inside
    float distance = 0.0f;   // [m] along the query from its origin
    ColliderId collider{};
    BodyId body{};           // the collider's attached body, if any
    UserData colliderData = 0;
    UserData bodyData = 0;
    // Returns the data of whoever owns the hit: the body when there is one, else the collider.
    UserData owner() const { return body ? bodyData : colliderData; }
};

// Result of a nearest-hit ray cast.
struct RayResult {
    bool hit = false;
    PhysicsHit nearest{};
    explicit operator bool() const { return hit; }
};

// Results of an all-hits query, nearest first, one hit per collider.
struct HitList {
    std::vector<PhysicsHit> hits{};
};

// One collider found by an overlap query.
struct OverlapHit {
    ColliderId collider{};
    BodyId body{};
    UserData colliderData = 0;
    UserData bodyData = 0;
    // Returns the body's data when the collider has a body, else the collider's.
    UserData owner() const { return body ? bodyData : colliderData; }
};

// Results of an overlap query, in collider handle order.
struct OverlapList {
    std::vector<OverlapHit> colliders{};
};

// How a body leaves static geometry (PhysicsService::PushOutOfStatic).
struct PushOutResult {
    bool inside = false;   // its solid colliders overlap static geometry at the pose asked about
    Vec3 offset{0, 0, 0};  // [m] the move along its unfrozen axes that clears them (zero if none does)
};

// ---- Trigger events ----

enum class TriggerPhase : std::uint8_t {
    Enter,  // the pair overlaps in this step and did not in the previous one
    Stay,   // the pair overlapped in the previous step and still does
    Exit,   // the pair overlapped in the previous step and no longer does
};

// A pair of colliders, at least one a trigger and at least one with a body.
// a has the smaller handle value.
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId a{};
    ColliderId b{};
    UserData aData = 0;
    UserData bData = 0;
};

}  // namespace sw
