#pragma once
// The stress stage from the shipped templates: a 60 × 60 m walled yard with the player in its
// south half, zombies that hunt the player (armoured, so the bites are turned away and the hunt goes
// on), armed enemies fighting sidekicks, and projectiles kept in flight. The yard is written as a
// level template into a scratch assets folder (a copy of every shipped asset beside it) and baked
// there, so the level start, the characters and their controllers are the game's own; the
// city district every level stands in surrounds it.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/world.h"

namespace sw {

class GamePlayManager;
class TweWeapon;

struct StressCounts {
    int zombies = 200;
    int enemies = 20;
    int sideKicks = 8;
    int projectiles = 300;
};

// A scratch assets folder: a copy of the shipped assets, plus the generated yards. Removed on
// destruction.
class StressAssets {
public:
    StressAssets();
    ~StressAssets();
    StressAssets(const StressAssets&) = delete;
    StressAssets& operator=(const StressAssets&) = delete;

    // Writes and bakes the yard for counts (once per counts); returns its resource path.
    std::string Yard(const StressCounts& counts);
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// A world playing the stress stage. renderer: "" headless (null renderer), "offscreen" for GL.
class StressStage {
public:
    StressStage(StressAssets& assets, const StressCounts& counts, bool offscreenGl = false);
    ~StressStage();

    // Steps one frame of 1/60 s.
    void Step();
    // Fires projectiles from random points until the counts' number are in flight (enemies' and
    // sidekicks' shots count too); not part of a frame.
    void TopUp();
    // Steps frames without timing, so the hunt and the fight settle.
    void Settle(int frames);
    int Flying() const;
    // Returns how many zombies are following their target.
    int Hunting() const;
    World& world() { return *world_; }
    GamePlayManager* manager() const { return gpm_; }
    bool ok() const { return gpm_ != nullptr; }

private:
    void Refill();
    std::string dataDir_;
    std::unique_ptr<World> world_;
    GamePlayManager* gpm_ = nullptr;
    std::shared_ptr<TweWeapon> weapon_;
    Object* aim_ = nullptr;
    StressCounts counts_;
};

}  // namespace sw
