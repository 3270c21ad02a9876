#pragma once
// The one component of the level scene that runs a level: at its start it chooses and
// builds the level, creates the pools of effects and pickups, assembles the stages,
// prepares every character inactive and sets up the first stage; each later stage is
// set up when the player walks into the previous stage's next-stage trigger.

#include <string>
#include <vector>

#include "core/game_enums.h"
#include "level/level_enums.h"
#include "platform/reflect/type_builder.h"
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

class GamePlayManager : public Component {
public:
    // References found at start.
    Ref<GlobalVars> globalVars;
    Ref<PlayerController> _playerController;
    Ref<X1X2GameController> _X1X2GameController;

    // Characters and objects of the level; each adds itself when set up and leaves when it dies.
    std::vector<Ref<EnemyController>> _allEnemies;
    std::vector<Ref<SideKickController>> _allSideKicks;
    std::vector<Ref<Transform>> coverPoses;  // usable cover positions, kept by the cover points
    std::vector<Ref<ZombieController>> _allZombies;
    std::vector<Ref<PainterController>> _allPainters;
    std::vector<Ref<ColorableController>> _allColorableObjects;
    std::vector<Ref<BreakableOnTheWayController>> _allBreakableOnTheWayObjects;
    std::vector<Ref<EnvironmentObject>> _allRigidEnvironments;

    // Root objects of the current stage's characters that still count as targets.
    std::vector<Ref<Object>> _stageTargets;

    int spawnedZombieKilledCount = 0;
    int spawnZombieCount = 0;
    int spawnedEnemyKilledCount = 0;
    int spawnEnemyCount = 0;
    int spawnedSideKickKilledCount = 0;
    int spawnSideKickCount = 0;

    // More references found at start.
    Ref<GameUIManager> _gameUIManager;
    Ref<CamFollow> _camFollow;
    Ref<CamShake> _camShake;
    Ref<CamSlowMotionDelay> _camSlowMotionDelay;
    Ref<MakeNoise> _makeNoise;
    Ref<GiveMeTheMusic> _giveMeTheMusic;
    Ref<PlayerVoice> _PlayerVoice;
    Ref<EnemyVoices> _EnemyVoices;
    Ref<SideKickVoices> _SideKickVoices;
    Ref<ColorableVoices> _ColorableVoices;

    // One shared grenade for all enemies and sidekicks, one for the player.
    Ref<Grenade> _enemyGrenade;
    Ref<Grenade> _playerGrenade;

    // Effect pools, taken in turn with a wrapping index by their users.
    Ref<Object> _zombieBloodFX;
    std::vector<Ref<Object>> _zombieBlowFXs;
    int _zombieBlowFxIndex = 0;
    Ref<Object> _enemyBloodFX;
    Ref<Object> _sideKickBloodFX;
    std::vector<Ref<Object>> _coinHitParticles;
    int _coinHitParticleIndex = 0;
    std::vector<Ref<Object>> _zombieIndicators;
    std::vector<Ref<Object>> _colorableConfettiFXs;
    int _colorableConfettiFxIndex = 0;
    std::vector<Ref<Object>> _colorableDollarFXs;
    int _colorableDollarFxIndex = 0;
    std::vector<Ref<Object>> _breakableGemFXs;
    int _breakableGemFXIndex = 0;
    std::vector<Ref<Object>> _colorablePaintingFX;
    int _colorablePaintingFXIndex = 0;
    std::vector<Ref<Object>> _breakableCoinFXs;
    int _breakableCoinFXIndex = 0;
    Ref<Object> _colorableIndicator;

    // Ammunition.
    Ref<Object> _ammo;
    int _ammoCount = 0;  // rounds the pickup gives now
    std::vector<Ref<Transform>> _ammoSpawnPoints;

    int doubleMagazine = 1;  // 2 when this level consumed the record's extra-ammunition bonus

    bool _thereIsNoise = false;  // a shot or blast has alerted the stage's enemies
    bool _playerInput = false;   // the player is giving input

    std::vector<Vec3> _enemySpawnPoints;
    std::vector<Vec3> _zombieSpawnPoints;
    std::vector<Vec3> _sideKickSpawnPoints;

    // Live counts of the current stage.
    int activeZombies = 0;
    int activeEnemies = 0;
    int activeSideKicks = 0;
    int activePainterCount = 0;
    int activeColorableObjects = 0;

    Ref<LevelManager> _levelManager;

    // Reward counters of the level.
    int _targetKilledCoinCount = 0;
    int _collectedGemCount = 0;
    int _collectedCoinCount = 0;
    int _levelCompletedCoinCount = 0;
    int _levelFailedCoinCount = 0;
    int _totalCoinCount = 0;
    int _levelCompletedGemCount = 0;
    int _levelFailedGemCount = 0;
    int _totalGemCount = 0;
    int _videoBonusCoinCount = 0;
    int _videoBonusGemCount = 0;

    LevelEndOfferType _offerType = LevelEndOfferType::Coin;

    Ref<Transform> rain;  // the rain effect, moved by the follow camera
    Ref<Light> sun;       // the light of "Sun"

    bool musicStart = false;
    std::vector<Ref<HeavyWeapon>> heavyWeapons;  // of the current stage
    bool test = false;  // the level is already placed in the scene
    std::string sandboxLevel;  // a development scene's level template, built instead of the level order's
    bool levelFinished = false;

    AnalyticsService* analytics = nullptr;  // the world's analytics service, found at start

    // Colour-level state.
    int allColorableObjectsSumHealth = 0;
    int allColorableObjectsSumHealthStarted = 0;
    Ref<ColorableController> paintingColorableController;
    Ref<ColorableController> lastPaintingColorableController;
    int allColorableCount = 0;
    int colorablePaintedCount = 0;
    std::vector<Ref<Object>> _colorableConfettiFXsFinish;

    // Break-level state.
    int breakableOnTheWayObjectCount = 0;
    int breakableOnTheWayObjectCoinCount = 0;
    std::vector<Ref<Transform>> formations;  // sidekick formation slots of all stages
    int _breakableOnTheWayFinalObjectsStartedHealth = 0;
    int _breakableOnTheWayFinalObjectCount = 0;

    LocalDateTime now;  // when the level start began

    // The level start.
    void OnStarted() override;
    // Counts the level's play time while it is not finished.
    void OnUpdate() override;

    // Sets up the stage at the level's stage index; loadStage only at the level start.
    void StageSetup(bool loadStage);
    // Starts the current stage's music once.
    void StartMusic();
    // Called after the player's upgrade values drop; has no effect.
    void UpdatePlayerStats() {}
    // Sink of the level start's checkpoint lines; writes nothing.
    void WritePerformanceLog(const std::string& text);

    // Stage flow.
    // Brings waiting characters of the kind asked for, within the difficulty's budget.
    void CheckStageEndSpawn(SpawnEnemyType spawnEnemyType, bool forceSpawnOne);
    // Opens the next-stage trigger when no target is left, else brings waiting characters.
    void CheckStageEnd(SpawnEnemyType spawnEnemyType, bool forceSpawnOne);
    // Opens the current stage's next-stage trigger and moves the stage index on.
    void ActivateNextStageTrigger();
    // Runs the current stage's events, if any.
    void CheckStageEventing();
    // Wins the level.
    void StageEndNew();
    // Wins the level 0.5 s [scaled] later.
    void StageEndNewAfterTime();
    Routine StageEndNewAfterTimeIE();

    // Ammunition and painters.
    // Places the ammunition pickup at pos (at the player's ground height + 0.5) and shows it.
    void ActivateAmmo(Vec3 pos);
    // Places the pickup at a spawn point away from the player, unless it already lies out.
    void SpawnAmmo();
    // Brings a new painter to pos, in the current stage, within 0.5 s.
    void SpawnPainter(Vec3 pos);

    // Level totals.
    void UpdateCoinCount();
    void UpdateGemCount();
    void UpdateLevelCompletedCoinCount();

    // Colour targets.
    // Targets the colorable of lowest paint order; in a Color level none left wins it.
    void TargetNewColorableObject();
    // Targets the colorable nearest the player (first time) or the last target.
    void FindShortestColorableObject(bool isFirstTime);

    // The lightning storm of a level whose weather is rain and thunder.
    Routine Thunder();

    // The current stage, or nullptr once the stage index has passed the last stage.
    Stage* CurrentStage() const;
    // The stage-objects parent of the current stage, or of the last one past the end.
    Object* CurrentStageObjects() const;

    static void Describe(TypeBuilder<GamePlayManager>& t);

private:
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
    void WarnOnce(const char* what);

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

    std::vector<std::string> warned_;
};

}  // namespace sw
