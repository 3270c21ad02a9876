#pragma once
// ShotLog: an optional world service that keeps every hit a shot or a projectile delivered
// (which entry point of which object, with its arguments), in order. Tests install it to
// read what the weapons did; the game runs without it.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/math.h"
#include "core/player_enums.h"

namespace sw {

class Object;

// The target entry points weapons call.
enum class ShotCall { ZombieGetHit, EnemyGetHit, EnemyHit, PlayerGetHit, PlayerHit, BreakableHit, ColorableHit, EnvironmentEffect };

// One delivered hit.
struct ShotRecord {
    ShotCall call = ShotCall::ZombieGetHit;
    Object* target = nullptr;  // the object whose component was called (compare only)
    std::string name;          // that object's name
    long frame = 0;            // the world's frame count when it happened
    float damage = 0;
    bool player = false;       // zombie: fired by a player-side shooter
    float angle = 0;           // [deg] zombie
    Vec3 direction{0, 0, 0};   // zombie: shooter − zombie; environment: the shot's direction
    Vec3 point{0, 0, 0};       // enemy, player, environment: hit point
    bool kill = false, weekShot = false, headShot = false;
    bool heavyHit = false, grenade = false, groke = false;
    TargetBodyPart bodyPart = TargetBodyPart::none;
    bool newDamageSystem = false;
};

class ShotLog {
public:
    std::vector<ShotRecord> records;

    // Returns how many hits of that kind were delivered.
    std::size_t Count(ShotCall call) const {
        std::size_t n = 0;
        for (const ShotRecord& r : records) n += r.call == call;
        return n;
    }
    // Returns the last hit of that kind, or nullptr.
    const ShotRecord* Last(ShotCall call) const {
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->call == call) return &*it;
        return nullptr;
    }
    void Clear() { records.clear(); }
};

}  // namespace sw
