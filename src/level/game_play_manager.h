#pragma once
// The one component of the level scene that runs a level: at its start it chooses and
// builds the level, creates the pools of effects and pickups, assembles the stages,
// prepares every character inactive and sets up the first stage; each later stage is
// set up when the player walks into the previous stage's next-stage trigger.

#include <string>
#include <vector>

#include "core/game_enums.h"
#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "play/level_services.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/services/calendar.h"

namespace sw {

class AnalyticsService;
struct DifficultySetup;
class BreakableOnTheWayController;
class CamFollow;
class CamShake;
class CamSlowMotionDelay;
class ColorableController;
class ColorableVoices;
class EnemyController;
class EnemyVoices;
class EnvironmentObject;
class GameUIManager;
class GiveMeTheMusic;
class GlobalVars;
class Grenade;
class HeavyWeapon;
class LevelManager;
class Light;
class MakeNoise;
class PainterController;
class PlayerController;
class PlayerVoice;
class SideKickController;
class SideKickVoices;
class Transform;
class X1X2GameController;
class ZombieController;
struct Stage;

class GamePlayManager : public LevelServices {
public:
    // The roster, pools, rewards and cast are LevelServices' (level/level_services.h).

    // Ammunition.
    Ref<Object> _ammo;
    int _ammoCount = 0;  // rounds the pickup gives now
    std::vector<Ref<Transform>> _ammoSpawnPoints;

    int doubleMagazine = 1;  // 2 when this level consumed the record's extra-ammunition bonus

    std::vector<Vec3> _enemySpawnPoints;
    std::vector<Vec3> _zombieSpawnPoints;
    std::vector<Vec3> _sideKickSpawnPoints;

    std::string sandboxLevel;  // a development scene's level template, built instead of the level order's

    AnalyticsService* analytics = nullptr;  // the world's analytics service, found at start

    // Colour-level state.
    Ref<ColorableController> paintingColorableController;
    Ref<ColorableController> lastPaintingColorableController;
    std::vector<Ref<Object>> _colorableConfettiFXsFinish;

    // Break-level state.
    int breakableOnTheWayObjectCount = 0;
    int breakableOnTheWayObjectCoinCount = 0;
    int _breakableOnTheWayFinalObjectsStartedHealth = 0;

    LocalDateTime now;  // when the level start began

    // The level start.
    void OnStarted() override;
    // Counts the level's play time while it is not finished.
    void OnUpdate() override;

    // Sets up the stage at the level's stage index; loadStage only at the level start.
    void StageSetup(bool loadStage) override;
    // Starts the current stage's music once.
    void StartMusic() override;
    // Called after the player's upgrade values drop; has no effect.
    void UpdatePlayerStats() override {}
    // Sink of the level start's checkpoint lines; writes nothing.
    void WritePerformanceLog(const std::string& text);

    // Stage flow.
    // Brings waiting characters of the kind asked for, within the difficulty's budget.
    void CheckStageEndSpawn(SpawnEnemyType spawnEnemyType, bool forceSpawnOne) override;
    // Opens the next-stage trigger when no target is left, else brings waiting characters.
    void CheckStageEnd(SpawnEnemyType spawnEnemyType, bool forceSpawnOne) override;
    // Opens the current stage's next-stage trigger and moves the stage index on.
    void ActivateNextStageTrigger();
    // Runs the current stage's events, if any.
    void CheckStageEventing();
    // Wins the level.
    void StageEndNew();
    // Wins the level 0.5 s [scaled] later.
    void StageEndNewAfterTime() override;
    Routine StageEndNewAfterTimeIE();

    // Ammunition and painters.
    // Places the ammunition pickup at pos (at the player's ground height + 0.5) and shows it.
    void ActivateAmmo(Vec3 pos);
    // Places the pickup at a spawn point away from the player, unless it already lies out.
    void SpawnAmmo();
    // Brings a new painter to pos, in the current stage, within 0.5 s.
    void SpawnPainter(Vec3 pos) override;

    // Level totals.
    void UpdateCoinCount() override;
    void UpdateGemCount() override;
    void UpdateLevelCompletedCoinCount() override;

    // Colour targets.
    // Targets the colorable of lowest paint order; in a Color level none left wins it.
    void TargetNewColorableObject() override;
    // Targets the colorable nearest the player (first time) or the last target.
    void FindShortestColorableObject(bool isFirstTime);

    // The lightning storm of a level whose weather is rain and thunder.
    Routine Thunder();
    // Places the overcast sky and the rain of a rain level ("Weather/Storm"); it becomes the rain object.
    void StartWeather();

    // The current stage, or nullptr once the stage index has passed the last stage.
    Stage* CurrentStage() const;
    bool StageEnemiesHaveGrenades() const override;
    const LevelPlan* Plan() const override;
    Object* AmmoPickup() const override { return _ammo.get(); }
    // The stage-objects parent of the current stage, or of the last one past the end.
    Object* CurrentStageObjects() const override;
    std::optional<TargetSeeRanges> StageSeeRanges() const override;

    // The roster's live armed enemies and zombies, in roster order.
    std::vector<EnemyTarget*> EnemyTargets() const override;
    std::vector<ZombieTarget*> ZombieTargets() const override;

    static void Describe(TypeBuilder<GamePlayManager>& t);

private:
    // The level's interface as the director knows it (the cast holds it as its LevelHud).
    GameUIManager* Ui() const;
    void Checkpoint(const char* label);
    void AssembleStage(size_t index);
    void LoadZombies();
    void LoadEnemies();
    void LoadPainters();
    void LoadSideKick();
    void LoadEnemyNoGuns();
    void CreateZombieEffects(int count);
    Object* Spawn(const std::string& path, Object* parent);
    void SetupStageCharacters(Stage& stage);
    void SetupStageProps(Object& root);

    // Spawning (game_play_manager_spawning.cpp).
    int SpawnCount(SpawnEnemyType kind, bool forceSpawnOne, bool& zombie) const;
    void BringOne(bool zombie);
    void StartDiedEventChecks();
    Routine SpawnZombie(int stageInd);
    Routine SpawnEnemy(int stageInd);
    Routine CheckSpawnZombieDiedEvent(int stageInd);
    Routine CheckSpawnEnemiesDiedEvent(int stageInd);
    Routine SpawnPainterRoutine(int stageInd, Vec3 pos);
    bool OffScreen(const Vec3& point) const;
    const DifficultySetup* DifficultyStep() const;
};

}  // namespace sw
