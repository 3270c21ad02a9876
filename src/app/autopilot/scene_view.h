#pragma once
// What a player sees of a level at one moment: where the storm (the player) stands, which
// way the camera looks, the glowing markers of the volumes worth walking into, the hazards
// (swinging and sliding obstacles, kill volumes with their stripes) and the characters on
// screen. It is read from the visible objects of the world by tag and marker, never from
// the game's counters, so the autopilot knows no more than a person watching the screen.

#include <cstdint>
#include <vector>

#include "platform/scene/math.h"

namespace sw {

class SceneCandidates;
class World;

// A box on the ground plane with its height range [m, world].
struct GroundBox {
    Vec2 min{0, 0};  // x, z
    Vec2 max{0, 0};
    float bottom = 0;
    float top = 0;
    Vec2 center() const { return (min + max) * 0.5f; }
    // Returns the box grown by margin on every side of the ground plane [m].
    GroundBox Inflated(float margin) const;
    // Returns whether p (x, z) lies inside.
    bool Contains(Vec2 p) const;
    // Returns the ground distance from p to the box (0 inside) [m].
    float DistanceTo(Vec2 p) const;
};

struct SeenGoal {
    enum class Kind { NextStage, Event };
    Kind kind = Kind::NextStage;
    uint64_t id = 0;     // the volume's object
    Vec3 position{0};    // the volume's centre
    GroundBox area;      // its extent
};

struct SeenHazard {
    enum class Kind { Obstacle, KillVolume };
    Kind kind = Kind::Obstacle;
    uint64_t id = 0;
    GroundBox box;
};

struct SeenCharacter {
    enum class Kind { Zombie, Enemy, SideKick, Painter };
    Kind kind = Kind::Zombie;
    uint64_t id = 0;
    Vec3 position{0};
};

struct SceneView {
    bool hasPlayer = false;
    uint64_t playerId = 0;
    Vec3 player{0};
    Vec3 cameraForward{0, 0, 1};  // flattened onto the ground, unit length
    std::vector<SeenGoal> goals;
    std::vector<SeenHazard> hazards;
    std::vector<SeenCharacter> characters;

    // Looks at the world's visible objects.
    static SceneView Look(const World& world);
    // The same, visiting only the candidates (kept from frame to frame by the caller).
    static SceneView Look(const World& world, SceneCandidates& candidates);
};

}  // namespace sw
