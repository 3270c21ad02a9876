#pragma once
// Small types of the fracture package: how a breakable object is made up, how it is simulated
// before and after it breaks, and the records the fracture log keeps. Library-free.

#include <cstdint>
#include <string>

#include "platform/scene/math.h"

namespace sw {

// How a breakable object is made up.
enum class FractureObjectType : std::uint8_t {
    Mesh,              // one piece: breaking it replaces the whole object with fragments
    ConnectedCluster,  // its children with colliders are parts, broken one by one
};

// How a breakable object moves until something activates it.
enum class FractureSimulation : std::uint8_t {
    Inactive,   // held still (a kinematic body) until activated
    Kinematic,  // moved by code or animation (a kinematic body) until activated
    Dynamic,    // a dynamic body from the start
};

// What a fracture record tells.
enum class FractureEventKind : std::uint8_t {
    Damaged,          // damage taken: amount, point, radius; count = the object's damage after it
    Activated,        // became a dynamic body
    Demolished,       // the whole object broke (a cluster: its last part)
    PartDemolished,   // one part of a connected cluster broke; object = the part
    FragmentsSpawned, // count fragments made for the object or part
    ImpactParticles,  // debris and dust effects played at point
};

// One thing that happened to a breakable object, as the fracture log keeps it.
struct FractureEvent {
    std::int64_t frame = 0;  // the world's frame count when it happened
    FractureEventKind kind = FractureEventKind::Damaged;
    std::string object;      // name of the breakable object (or part)
    float amount = 0.0f;     // damage taken (Damaged)
    Vec3 point{0, 0, 0};     // [m, world] damage point or effect position
    float radius = 0.0f;     // [m] damage radius (Damaged)
    float total = 0.0f;      // the object's damage after this event (Damaged)
    int count = 0;           // fragments made (FragmentsSpawned), parts broken (Damaged)
};

}  // namespace sw
