#pragma once
// LevelServices: what a level offers the characters, weapons, props, voices, camera and
// interface on it, and the one way they reach it (LevelServices::Of). Its data is grouped
// by concern (LevelRoster, LevelEffectPools, LevelRewards, LevelCast); its operations are
// the stage flow. The level's director, GamePlayManager, implements it; nothing below the
// director includes the director's header.

#include <optional>
#include <vector>

#include "core/level_enums.h"
#include "play/level_cast.h"
#include "play/level_effect_pools.h"
#include "play/level_rewards.h"
#include "play/level_roster.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace sw {

class EnemyTarget;
class LevelPlan;
class Object;
class World;
class ZombieTarget;

// Ground distances within which the player counts enemies, and zombies and breakables, as
// targets [m].
struct TargetSeeRanges {
    float enemy = 0;
    float zombie = 0;
};

class LevelServices : public Component, public LevelRoster, public LevelEffectPools, public LevelRewards,
                      public LevelCast {
public:
    // Returns the running level's services, or nullptr outside a level.
    static LevelServices* Of(const World& world);

    bool musicStart = false;
    bool test = false;  // the level is already placed in the scene

    // Stage flow.
    // Brings waiting characters of the kind asked for, within the difficulty's budget.
    virtual void CheckStageEndSpawn(SpawnEnemyType spawnEnemyType, bool forceSpawnOne) = 0;
    // Opens the next-stage trigger when no target is left, else brings waiting characters.
    virtual void CheckStageEnd(SpawnEnemyType spawnEnemyType, bool forceSpawnOne) = 0;
    // Sets up the stage at the level's stage index; loadStage only at the level start.
    virtual void StageSetup(bool loadStage) = 0;
    // Wins the level 0.5 s [scaled] later.
    virtual void StageEndNewAfterTime() = 0;
    // Starts the current stage's music once.
    virtual void StartMusic() = 0;
    // Marks the live colorable of the lowest paintOrder (the first in list order among equals)
    // as the painters' target, or, with none left in a colour level, wins the level.
    virtual void TargetNewColorableObject() = 0;
    // Brings a new painter to pos, in the current stage, within 0.5 s.
    virtual void SpawnPainter(Vec3 pos) = 0;
    // Called after the player's upgrade values drop.
    virtual void UpdatePlayerStats() = 0;

    // Level totals.
    virtual void UpdateCoinCount() = 0;
    virtual void UpdateGemCount() = 0;
    virtual void UpdateLevelCompletedCoinCount() = 0;

    // The level template's plan, or nullptr before the level is built.
    virtual const LevelPlan* Plan() const = 0;
    // Whether the current stage lets its enemies throw grenades (false past the last stage).
    virtual bool StageEnemiesHaveGrenades() const = 0;
    // The stage-objects parent of the current stage, or of the last one past the end.
    virtual Object* CurrentStageObjects() const = 0;
    // The current stage's see ranges for the player's targets, or none past the last stage.
    virtual std::optional<TargetSeeRanges> StageSeeRanges() const = 0;
    // The level's ammunition pickup (active while it lies out), or nullptr.
    virtual Object* AmmoPickup() const { return nullptr; }

    // The roster's live armed enemies and zombies as the weapons see them, in roster order. A
    // copy: a character dying of the hit leaves the roster.
    virtual std::vector<EnemyTarget*> EnemyTargets() const = 0;
    virtual std::vector<ZombieTarget*> ZombieTargets() const = 0;
};

}  // namespace sw
