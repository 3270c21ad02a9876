#pragma once
// The reduced Hyper level runner: it builds a level's stages, switches their content and
// scenery on in turn and ends the level, but places no player, camera or characters and
// prepares no spawns, pickups or effect pools beyond those of colourable objects. Every stage
// opens its next-stage trigger as it is set up; the scene says when the next one is set up
// (StageSetup(false), e.g. from a timeline). It is the scene's level services, so the props,
// colourables and event scripts of its stages find it as they find the main runner.

#include <string>
#include <vector>

#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"
#include "play/level_services.h"

namespace sw {

class ColorableController;
class GameUIManager;
class LevelManagerHyper;
struct StageHyper;

class GamePlayManagerHyper : public LevelServices {
public:
    // The level record of this runner (LevelCast's `_levelManager`, of the main runner's type,
    // stays empty).
    Ref<LevelManagerHyper> _levelManager;

    std::string sandboxLevel;  // a development scene's level template, built instead of the level order's

    // Colour-level state.
    int allColorableObjectsSumHealth = 0;
    int allColorableObjectsSumHealthStarted = 0;
    Ref<ColorableController> paintingColorableController;
    Ref<ColorableController> lastPaintingColorableController;
    int allColorableCount = 0;
    int colorablePaintedCount = 0;
    std::vector<Ref<Object>> _colorableConfettiFXsFinish;

    int breakableOnTheWayObjectCount = 0;

    // The level start.
    void OnStarted() override;
    // Counts the level's play time while it is not finished.
    void OnUpdate() override;

    // Sets up the stage at the level's stage index (past the last one, the level is won).
    void StageSetup(bool loadStage) override;
    // Opens the current stage's next-stage trigger and moves the stage index on.
    void ActivateNextStageTrigger();
    // Runs the current stage's events, if any.
    void CheckStageEventing();
    // Wins the level.
    void StageEndNew();
    // Wins a Break level 1.5 s [scaled] later; a Color level is not ended this way.
    void StageEndNewAfterTime() override;
    // Opens the trigger when no target is left (a Hyper level waits for no one).
    void CheckStageEndSpawn(SpawnEnemyType spawnEnemyType, bool forceSpawnOne) override;
    void CheckStageEnd(SpawnEnemyType spawnEnemyType, bool forceSpawnOne) override;
    void StartMusic() override;
    // A Hyper level has no painters: logs once.
    void SpawnPainter(Vec3 pos) override;
    void UpdatePlayerStats() override {}
    // Targets the colourable of lowest paint order; in a Color level none left wins it.
    void TargetNewColorableObject();

    // Level totals (no labels are refreshed).
    void UpdateCoinCount() override;
    void UpdateGemCount() override {}
    void UpdateLevelCompletedCoinCount() override;

    StageHyper* CurrentStage() const;
    const LevelPlan* Plan() const override;
    bool StageEnemiesHaveGrenades() const override { return false; }
    Object* CurrentStageObjects() const override;
    // No player looks for targets here: none past the last stage, the stage's (unset) ones before.
    std::optional<TargetSeeRanges> StageSeeRanges() const override;
    std::vector<EnemyTarget*> EnemyTargets() const override { return {}; }
    std::vector<ZombieTarget*> ZombieTargets() const override { return {}; }

    static void Describe(TypeBuilder<GamePlayManagerHyper>& t);

private:
    GameUIManager* Ui() const;
    void AssembleStage(size_t index);
    void SetupStageProps(Object& root);
    Routine StageEndNewAfterTimeIE();
    Object* Spawn(const std::string& path);
    bool painterWarned_ = false;
};

}  // namespace sw
