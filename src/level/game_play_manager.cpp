/*
 * Runs a level from loading to its result. OnStarted creates the chosen level, turns each stage
 * root into a Stage record, creates the characters inactive and calls StageSetup for the first
 * stage. StageSetup switches a stage's objects on, copies the placements' values into the waiting
 * characters and lists them in _stageTargets. ActivateNextStageTrigger opens the way out and
 * advances stageIndex, so the next StageSetup finds the following stage or, past the end,
 * completes the level. These methods share stageIndex, the stages and the target lists, so each
 * relies on the steps before it.
 */
#include "level/game_play_manager.h"

#include <algorithm>
#include <cmath>

#include "camera/cam_follow.h"
#include "camera/cam_shake.h"
#include "camera/cam_slow_motion_delay.h"
#include "camera/shake_camera.h"
#include "characters/enemy_controller.h"
#include "characters/enemy_skin.h"
#include "characters/side_kick_controller.h"
#include "characters/side_kick_skin.h"
#include "characters/zombie_controller.h"
#include "core/currency.h"
#include "core/black.h"
#include "core/give_me_the_music.h"
#include "core/global_vars.h"
#include "core/level_progression.h"
#include "core/quality_manager.h"
#include "feedback/colorable_voices.h"
#include "feedback/enemy_voices.h"
#include "feedback/make_noise.h"
#include "feedback/play_sound.h"
#include "feedback/player_voice.h"
#include "feedback/side_kick_voices.h"
#include "feedback/vibrate.h"
#include "feedback/vibration_controller.h"
#include "level/ammo_setup.h"
#include "level/camera_setup.h"
#include "characters/cover_point.h"
#include "level/cut_scene_script.h"
#include "level/eventing_script.h"
#include "weapons/heavy_weapon.h"
#include "level/level_manager.h"
#include "level/level_start_steps.h"
#include "level/player_setup.h"
#include "level/spawn_enemy_no_gun_setup.h"
#include "level/spawn_enemy_setup.h"
#include "level/spawn_side_kick_setup.h"
#include "level/spawn_zombie_setup.h"
#include "level/stage.h"
#include "level/zombie_spawner.h"
#include "minigame/x1x2_game_controller.h"
#include "painting/colorable_controller.h"
#include "painting/painter_controller.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/asset_error.h"
#include "platform/device/analytics.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/render/light.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_rect.h"
#include "player/player_controller.h"
#include "ui/ammo_off_screen_indicator.h"
#include "ui/check_point_off_screen_indicator.h"
#include "ui/enemy_grenade_indicator.h"
#include "ui/game_ui_manager.h"
#include "weapons/grenade.h"
#include "weapons/grenade_pick.h"
#include "world/breakable_on_the_way_controller.h"
#include "world/collector.h"
#include "world/environment_object.h"

namespace sw {

namespace {

// A character keeps its death events as runners; the placements author them as scripts.
std::vector<Ref<EventRunner>> Runners(const std::vector<Ref<EventingScript>>& scripts) {
    // Converts each reference to its base type; order, duplicates and empty entries stay as
    // authored.
    return {scripts.begin(), scripts.end()};
}

constexpr int kCoinHitPoolSize = 25;
constexpr int kMaxZombieBlowEffects = 10;
constexpr int kSfxNextStage = 35;
constexpr int kSfxThunder = 53;
constexpr int kMostThunderFlashes = 3;  // flashes of one lightning storm: 1 to 3

// The subtree searches of the level start see active objects only, as the stages are
// authored active.
template <class T>
std::vector<T*> InSubtree(Object* root) {
    // A missing root gives an empty list, so callers can loop over a stage that has no objects.
    return root ? root->GetComponentsInChildren<T>() : std::vector<T*>{};
}
template <class T>
T* FirstInSubtree(Object* root) {
    return root ? root->GetComponentInChildren<T>() : nullptr;
}

LocalDateTime LocalNow(World& w) {
    // A Calendar service registered in the world takes precedence over the system clock, so the
    // time can be supplied from outside.
    if (const Calendar* c = w.GetService<Calendar>()) return c->Now();
    return SystemCalendar().Now();
}

// Copies the positions as they are now; moving a spawn point later does not change the list. No
// holder gives an empty list.
std::vector<Vec3> ChildPositions(Transform* holder) {
    std::vector<Vec3> out;
    if (!holder) return out;
    for (Transform* c : holder->children()) out.push_back(c->position());
    return out;
}

}  // namespace

// ---- the level start ----

void GamePlayManager::OnStarted() {
    World& w = world();
    now = LocalNow(w);
    Checkpoint("01-");

    if (w.hasAssets()) w.assets().ReleaseUnused();
    Checkpoint("02-");

    GlobalVars* g = GlobalVars::FindOrCreate(w);
    Checkpoint("03-");
    globalVars = g;
    Checkpoint("04-");
    // Everything below reads the record and the configuration through plain references, so the
    // start stops here without them.
    if (!g || !g->gameData || !g->gameConfig) {
        log::Error("GamePlayManager: no player record or configuration; the level cannot start");
        return;
    }
    GameDatas& data = *g->gameData;
    const GameConfig& config = *g->gameConfig;

    // While the level number still lies inside the authored order, random choice is off. With 30
    // levels listed, 29 clears the flag and 30 leaves it as it was.
    if (data.levelInd < static_cast<int>(config.levelOrder.size())) data.randomizeLevel = false;
    Checkpoint("05-");

    if (g->menuUI) g->menuUI->SetActive(false);
    if (g->gameUI) g->gameUI->SetActive(true);
    if (Black* black = g->black()) black->BlackOut();
    Checkpoint("06-");

    if (auto* q = g->object().GetComponentInChildren<QualityManager>()) q->SetQuality(SceneNames::Level);

    // Sound.
    FindLevelSound(w, *this);
    _PlayerVoice = w.FindObjectOfType<PlayerVoice>();

    // Interface.
    _gameUIManager = w.FindObjectOfType<GameUIManager>();
    Checkpoint("08-");
    if (_gameUIManager) {
        Ui()->SetGamePlayManager(this);
        // Both indicators start hidden, before any stage is set up.
        if (Ui()->checkPointIndicator) Ui()->checkPointIndicator->object().SetActive(false);
        if (Ui()->ammoIndicator) Ui()->ammoIndicator->object().SetActive(false);
    }

    // The level.
    LevelProgression::ChooseLevel(*g, w.random());
    // Read after ChooseLevel, which is handed the globals and may change the number. It counts
    // from 1, as the lookup below shows: level 1 is entry 0 of the order.
    const int currentLevelInd = g->currentLevelInd;
    data.characterSkinId = 0;
    Checkpoint("09-");

    // In test mode the level already in the scene is used: nothing is instantiated, no navigation
    // is loaded, no analytics are sent, and the LevelManager keeps its own stageIndex.
    if (!test) {
        data.lastPlayedLevelInd = currentLevelInd;
        // A sandbox path replaces the ordered level. The checks below are then relaxed: a missing
        // template does not throw here, and missing navigation is only a warning.
        const std::string path = sandboxLevel.empty() ? LevelProgression::LevelTemplate(*g) : sandboxLevel;
        if (path.empty()) {
            log::Error("GamePlayManager: the configuration lists no level");
            return;
        }
        // A level the order names must exist and have its navigation: the configuration
        // that names it is the broken asset.
        const std::string config = g->gameConfig ? w.assets().FileOf(g->gameConfig.path()) : "";
        const std::string at = sandboxLevel.empty() ? GameConfig::LevelOrderPointer(g->currentLevelInd - 1) : "";
        // Checked before instantiating, so the error names the configuration file and the entry
        // that is at fault instead of the template.
        if (sandboxLevel.empty() && !w.assets().Exists(path)) throw AssetError(config, at, "no level template \"" + path + "\"");
        w.Instantiate(path);
        if (auto* nav = w.GetSystem<NavigationSystem>()) {
            const NavLoadResult loaded = nav->LoadLevelNavMesh(path);
            if (!loaded.ok() && sandboxLevel.empty())
                throw AssetError(config, at, "no usable navigation for \"" + path + "\": " + loaded.message);
            if (!loaded.ok()) log::Warn("GamePlayManager: no navigation for " + path + ": " + loaded.message);
        }
        // The number is what follows the 12 characters of "Levels/Level": "Levels/Level7" gives 7.
        // An ordered template must follow that pattern, because std::stoi throws when no digit
        // comes next. Sandbox paths are exempt.
        if (_gameUIManager && sandboxLevel.empty())
            Ui()->SetLevelId(std::stoi(path.substr(std::string("Levels/Level").size())));
        analytics = w.GetService<AnalyticsService>();
        if (analytics) analytics->LevelStarted(currentLevelInd);
    }

    // Reset before the first frame update, which adds to the game-over time as long as the level
    // is not finished.
    levelFinished = false;
    data.levelGameOverSeconds = 0;
    LevelProgression::DifficultyAtLevelStart(*g);

    // Pickups and pools.
    if (Object* ammo = Spawn("AmmoPick", nullptr)) {
        // One pickup serves the whole level; ActivateAmmo moves it and switches it on.
        _ammo = ammo;
        if (auto* indicator = ammo->GetComponentInChildren<AmmoOffScreenIndicator>(true)) indicator->Setup(this);
        ammo->SetActive(false);
    }
    // The bonus is used up by the level that reads it: the flag is cleared at once and the factor
    // 2 lasts for this level. It must be known before the stages are assembled, because
    // AssembleStage multiplies the ammunition by it.
    doubleMagazine = 1;
    if (data.doubleMagazine) {
        doubleMagazine = 2;
        data.doubleMagazine = false;
    }
    if (Object* grenade = Spawn("Grenade", nullptr)) {
        grenade->SetActive(false);
        _playerGrenade = grenade->GetComponent<Grenade>();
    }
    // A second instance, apart from the player's, and the one that carries the warning indicator.
    if (Object* grenade = Spawn("Grenade", nullptr)) {
        grenade->AddComponent<EnemyGrenadeIndicator>()->Setup(this);
        grenade->SetActive(false);
        _enemyGrenade = grenade->GetComponent<Grenade>();
    }
    // The coin effects are created up front and kept inactive, so that play can take them from the
    // pool instead of instantiating.
    _coinHitParticles.clear();
    for (int i = 0; i < kCoinHitPoolSize; ++i)
        if (Object* fx = Spawn("CoinHitParticleNew", nullptr)) {
            fx->SetActive(false);
            _coinHitParticles.emplace_back(fx);
        }
    _coinHitParticleIndex = 0;

    // Stages.
    _levelManager = w.FindObjectOfType<LevelManager>();
    if (!_levelManager) {
        log::Error("GamePlayManager: the level has no LevelManager");
        return;
    }
    LevelManager& lm = *_levelManager;
    // One record for each stage root, so the same index addresses both vectors throughout this
    // class.
    lm.stages.assign(lm.levelStages.size(), Stage{});
    if (!test) {
        // A stage index left by another level, or past this one, starts it from the beginning.
        const int count = static_cast<int>(lm.stages.size());
        // The range includes the count itself. With 3 stages, 0 to 2 resume that stage, 3 makes
        // StageSetup complete the level straight away, and -1 or 4 fall back to 0. The global
        // value is then cleared, so it applies to one start only.
        lm.stageIndex = g->currentStage >= 0 && g->currentStage <= count ? g->currentStage : 0;
        g->currentStage = 0;
    }
    // True from level index 9 on. Set before the loop below, since AssembleStage reads it to
    // decide on the grenade pickup.
    lm.playerHasGrenade = data.levelInd > 8;
    if (Object* sunObject = w.Find("Sun")) sun = sunObject->GetComponent<Light>();
    for (size_t i = 0; i < lm.levelStages.size(); ++i) AssembleStage(i);

    // The player and the camera.
    PlayerController* player = w.FindObjectOfType<PlayerController>();
    // A player placed in the level is kept; the template is used only when there is none.
    if (!player) {
        if (Object* character = Spawn("Character", nullptr)) player = character->GetComponentInChildren<PlayerController>();
    }
    _playerController = player;
    _X1X2GameController = w.FindObjectOfType<X1X2GameController>();
    if (_PlayerVoice) _PlayerVoice->_player = player;
    // The player is set up before the camera, which receives it as the one to follow.
    if (player) player->Setup();
    _camFollow = w.FindObjectOfType<CamFollow>();
    if (_camFollow && player) _camFollow->Setup(player);
    _camShake = w.FindObjectOfType<CamShake>();
    _camSlowMotionDelay = w.FindObjectOfType<CamSlowMotionDelay>();

    // Every character of every stage, prepared inactive.
    LoadZombies();
    // These calls must come before the stages' objects are switched off below: they look for the
    // spawn set-ups under those objects, and the search skips inactive ones.
    LoadEnemies();
    LoadPainters();
    LoadSideKick();
    LoadEnemyNoGuns();
    for (Stage& s : lm.stages)
        if (s.stageObjects) s.stageObjects->SetActive(false);

    // The reward parts are cleared before the totals are recomputed from them, so nothing of an
    // earlier result is shown.
    _levelCompletedCoinCount = 0;
    _levelCompletedGemCount = 0;
    _videoBonusCoinCount = 0;
    _videoBonusGemCount = 0;
    UpdateCoinCount();
    UpdateGemCount();

    if (_gameUIManager) {
        Ui()->SetLevelName();
        Ui()->BlackAnim("OUT");
    }
    // Thunder implies rain, so both weathers start the storm object. Lightning also needs the sun,
    // whose intensity it changes.
    if (lm.weather == Weather::Rain || lm.weather == Weather::RainAndThunder) StartWeather();
    if (lm.weather == Weather::RainAndThunder && sun) StartRoutine(Thunder());

    // The true argument places the player at the stage's start point even if the stage asks not to
    // use it, because at the level start there is no earlier position to keep.
    StageSetup(true);
}

// Gathers what is authored under one stage root into the Stage record of the same index and
// connects its components to this manager. The component type is written ::sw::StageSetup because
// inside this class the plain name means the member function.
void GamePlayManager::AssembleStage(size_t i) {
    LevelManager& lm = *_levelManager;
    Object* root = lm.levelStages[i].get();
    Stage& stage = lm.stages[i];
    stage = Stage{};
    // The stage stays an empty record and the following ones keep their index.
    if (!root) {
        log::Error("GamePlayManager: stage " + std::to_string(i) + " has no root object");
        return;
    }
    ::sw::StageSetup* setup = root->GetComponent<::sw::StageSetup>();

    // Only the first camera, player, ammunition and grenade component of a stage is used; further
    // ones are ignored.
    if (CameraSetup* cam = FirstInSubtree<CameraSetup>(root)) stage.cameraSetup = cam->camSetup;
    if (PlayerSetup* ps = FirstInSubtree<PlayerSetup>(root)) {
        stage.playerPosition = ps->playerPosition;
        stage.dontUsePlayerPosition = ps->dontUsePlayerPosition;
        stage.enemyTargetSeeRange = ps->enemyTargetSeeRange;
        stage.zombieTargetSeeRange = ps->zombieTargetSeeRange;
        stage.overWriteShootRange = ps->overWriteShootRange;
        stage.characterSpeed = ps->characterSpeed;
    }
    // The placements are collected now but get their characters only in the Load methods, which
    // run once every stage is assembled.
    for (auto* c : InSubtree<StaticEnemySetup>(root)) stage.staticEnemies.emplace_back(c);
    for (auto* c : InSubtree<StaticSideKickSetup>(root)) stage.staticSideKicks.emplace_back(c);
    for (auto* c : InSubtree<StaticZombieSetup>(root)) stage.staticZombies.emplace_back(c);
    for (auto* c : InSubtree<StaticPainterSetup>(root)) stage.staticPainters.emplace_back(c);
    for (auto* c : InSubtree<StaticColorableObjectSetup>(root)) stage.staticColorableObjects.emplace_back(c);

    // Sound, vibration, shake and cut-scene components of the stage get their partners.
    WireStageFeedback(*root, globalVars ? globalVars->vibrationController.get() : nullptr);
    for (auto* cs : InSubtree<CutSceneScript>(root)) cs->SetupCS(this);
    for (auto* zs : InSubtree<ZombieSpawner>(root)) zs->SetupZS(this);
    for (auto* ps : InSubtree<PlaySound>(root)) ps->SetupP(_makeNoise.get());
    for (auto* cp : InSubtree<CheckPointOffScreenIndicator>(root)) cp->Setup(this);

    if (AmmoSetup* ammo = FirstInSubtree<AmmoSetup>(root)) {
        if (ammo->ammoMagazine == 0) ammo->ammoMagazine = 1.5f;
        const int capacity = globalVars ? globalVars->selectedWeaponCapacity : 0;
        // Fractions are cut off, not rounded: 1.5 magazines of 7 rounds make 10, and with the
        // doubling factor 21. Without the globals the capacity is 0 and so is the count.
        stage.ammoCount = static_cast<int>(ammo->ammoMagazine * static_cast<float>(capacity) * static_cast<float>(doubleMagazine));
        stage.preSpawnAmmoPoint = ammo->preSpawnAmmoPoint;
        stage.ammoSpawnPointsHolder = &ammo->transform();
    }
    if (GrenadePick* pick = FirstInSubtree<GrenadePick>(root)) {
        // Decided once, while the stage is assembled: the pickup shows only if the player then
        // owns fewer than 2 grenades and the level allows them.
        const bool offered = globalVars && globalVars->gameData->grenadeCount < 2 && lm.playerHasGrenade;
        pick->object().SetActive(offered);
    }
    for (auto* cp : InSubtree<CoverPoint>(root)) cp->Setup();
    // SetupE switches objects off, and the searches see active objects only. Whatever sits under
    // an object that a script reveals later must therefore be collected above this line; the
    // search after it finds only what is still on.
    for (auto* es : InSubtree<EventingScript>(root)) es->SetupE(this);
    for (auto* hw : InSubtree<HeavyWeapon>(root)) stage.heavyWeapons.emplace_back(hw);

    // The placements and wiring above are kept; what the set-up component would supply stays at
    // its defaults.
    if (!setup) {
        log::Error("GamePlayManager: stage " + std::to_string(i) + " has no StageSetup");
        return;
    }
    const bool breakLevel = lm._levelType == LevelType::Break;
    TakeStageSetup(stage, *setup, breakLevel);
    stage.eventing = setup->eventing;
    stage.spawnZombieDiedEvent = setup->spawnZombiesDiedEvent;
    stage.spawnEnemyDiedEvent = setup->spawnEnemiesDiedEvent;
    stage.spawnSideKickDiedEvent = setup->spawnSideKicksDiedEvent;
    // These scripts are linked by reference and may lie where the search above does not reach. For
    // one that was found already, the second SetupE stores the same manager and hides the same
    // objects again.
    for (EventingScript* es : {stage.eventing.get(), stage.spawnZombieDiedEvent.get(), stage.spawnEnemyDiedEvent.get(),
                               stage.spawnSideKickDiedEvent.get()})
        if (es) es->SetupE(this);
    _colorableConfettiFXsFinish = setup->finishConfetti;

    // Slots are appended, so the formation list grows over all stages in stage order.
    if (setup->formationHolder)
        for (Transform* slot : setup->formationHolder->transform().children()) formations.emplace_back(slot);
}

// ---- pre-instantiating the characters ----

void GamePlayManager::StartWeather() {
    if (rain) return;  // a rain object authored in the scene is kept
    if (Object* storm = Spawn("Weather/Storm", nullptr)) rain = &storm->transform();
}

// Without a parent the instance is placed at the top of the scene.
Object* GamePlayManager::Spawn(const std::string& path, Object* parent) {
    return world().Instantiate(path, parent ? &parent->transform() : nullptr, false);
}

// Prepares one blood effect and a pool of blow effects sized by the number of characters, kept
// between 1 and 10: 3 characters give 3 effects, 40 give 10. The index returns to 0 because the
// pool is new.
void GamePlayManager::CreateZombieEffects(int count) {
    if (Object* fx = world().Instantiate("ZombieBloodParticle", &transform(), true)) {
        fx->SetActive(false);
        _zombieBloodFX = fx;
    }
    _zombieBlowFXs.clear();
    const int blows = std::clamp(count, 1, kMaxZombieBlowEffects);
    for (int i = 0; i < blows; ++i)
        if (Object* fx = Spawn("ZombieBlowParticle", nullptr)) {
            fx->SetActive(false);
            _zombieBlowFXs.emplace_back(fx);
        }
    _zombieBlowFxIndex = 0;
}

// Creates all zombies of the level before play starts, both the placed ones and each stage's
// reserve for spawning. They hang under the stage's objects, so switching those off hides them
// too. The sum over all stages sizes the shared effects.
void GamePlayManager::LoadZombies() {
    int sum = 0;
    for (Stage& stage : _levelManager->stages) {
        Object* parent = stage.stageObjects.get();
        for (auto& setup : stage.staticZombies) {
            StaticZombie& z = setup->staticZombie;
            Object* go = Spawn("Zombie", parent);
            go->SetActive(false);
            z.zombieGO = go;
            // The search must include inactive children, because the instance has just been
            // switched off.
            z.zombieController = go->GetComponentInChildren<ZombieController>(true);
            ++sum;
        }
        // The spawn rules are copied into the stage, so later code reads the Stage and not this
        // component. Its direct children are the spawn points.
        if (SpawnZombieSetup* spawn = FirstInSubtree<SpawnZombieSetup>(parent)) {
            stage.zombieSpawnCount = spawn->zombieSpawnCount;
            stage.zombieBehaviour = spawn->zombieBehaviour;
            stage.zombieMechanismBehaviour = spawn->zombieMechanismBehaviour;
            stage.ignoreMaxZombieInScene = spawn->ignoreMaxZombieInScene;
            stage.runAwayRange = spawn->runAwayRange;
            stage.dontSpawnWhenDie = spawn->dontSpawnWhenDie;
            stage.spawnOutOffScreen = spawn->spawnOutOffScreen;
            stage.zombieSpawnPointsHolder = &spawn->transform();
            for (int k = 0; k < spawn->zombieSpawnCount; ++k) {
                Object* go = Spawn("Zombie", parent);
                go->SetActive(false);
                // Reserve zombies get no placement values here; they are only kept ready in the
                // stage's list.
                stage.spawnZombies.emplace_back(go);
                ++sum;
            }
        }
    }
    // The no-gun spawners' zombies are zombies too: they need the blood and blow effects.
    for (auto& root : _levelManager->levelStages)
        for (auto* spawner : InSubtree<SpawnEnemyNoGunSetup>(root.get())) sum += std::max(0, spawner->totalSpawnCount);
    // A level without such characters creates no effects at all.
    if (sum >= 1) CreateZombieEffects(sum);
}

// Follows the same pattern as LoadZombies: placed enemies are linked to their records and the
// reserve goes into spawnEnemies. All enemies share a single blood effect, so only whether there
// are any matters, not how many.
void GamePlayManager::LoadEnemies() {
    int sum = 0;
    for (Stage& stage : _levelManager->stages) {
        Object* parent = stage.stageObjects.get();
        for (auto& setup : stage.staticEnemies) {
            StaticEnemy& e = setup->staticEnemy;
            Object* go = Spawn("Enemy", parent);
            go->SetActive(false);
            e.enemyGO = go;
            e.enemyController = go->GetComponentInChildren<EnemyController>(true);
            ++sum;
        }
        if (SpawnEnemySetup* spawn = FirstInSubtree<SpawnEnemySetup>(parent)) {
            stage.enemiesHasGrenade = spawn->enemiesHasGrenade;
            stage.enemySpawnCount = spawn->enemySpawnCount;
            stage.enemySkinTypes = spawn->spawnEnemySkinTypes;
            stage.enemySpawnPointsHolder = &spawn->transform();
            for (int k = 0; k < spawn->enemySpawnCount; ++k) {
                Object* go = Spawn("Enemy", parent);
                go->SetActive(false);
                stage.spawnEnemies.emplace_back(go);
                ++sum;
            }
        }
    }
    if (sum >= 1)
        if (Object* fx = Spawn("BloodParticle", nullptr)) {
            fx->SetActive(false);
            _enemyBloodFX = fx;
        }
}

// Painters have no spawn reserve, only placements. They use the zombies' effects, so their number
// goes to CreateZombieEffects, which starts the blow pool anew.
void GamePlayManager::LoadPainters() {
    int count = 0;
    for (Stage& stage : _levelManager->stages)
        for (auto& setup : stage.staticPainters) {
            StaticPainter& p = setup->staticPainter;
            Object* go = Spawn("Painter", stage.stageObjects.get());
            go->SetActive(false);
            p.painterGO = go;
            p.painterController = go->GetComponentInChildren<PainterController>(true);
            ++count;
        }
    if (count >= 1) CreateZombieEffects(count);
}

void GamePlayManager::LoadSideKick() {
    int sum = 0;
    for (Stage& stage : _levelManager->stages) {
        Object* parent = stage.stageObjects.get();
        for (auto& setup : stage.staticSideKicks) {
            StaticSideKick& s = setup->staticSideKick;
            // A placement may name its own template; an empty name means the standard one.
            Object* go = Spawn(setup->sideKickTemplate.empty() ? "SideKick" : setup->sideKickTemplate, parent);
            // The placement's sideKickGO then stays empty, and both the stage set-up and the event
            // scripts skip a placement without an object.
            if (!go) continue;  // a variant the catalogue lacks (its load error is logged)
            go->SetActive(false);
            s.sideKickGO = go;
            s.sideKickController = go->GetComponentInChildren<SideKickController>(true);
            ++sum;
        }
        // The reserve uses the standard template; only placements can choose a variant.
        if (SpawnSideKickSetup* spawn = FirstInSubtree<SpawnSideKickSetup>(parent)) {
            stage.sideKicksHasGrenade = spawn->sideKicksHasGrenade;
            stage.sideKickSpawnCount = spawn->sideKickSpawnCount;
            stage.sideKickSkinTypes = spawn->spawnSideKickSkinTypes;
            stage.sideKickSpawnPointsHolder = &spawn->transform();
            for (int k = 0; k < spawn->sideKickSpawnCount; ++k) {
                Object* go = Spawn("SideKick", parent);
                go->SetActive(false);
                stage.spawnSideKicks.emplace_back(go);
                ++sum;
            }
        }
    }
    if (sum >= 1)
        if (Object* fx = Spawn("BloodParticle", nullptr)) {
            fx->SetActive(false);
            _sideKickBloodFX = fx;
        }
}

// Enemies without guns are zombies fitted with the values of their spawner. Unlike placed zombies,
// they get those values here and not when the stage starts, as the spawner keeps them in its own
// list.
void GamePlayManager::LoadEnemyNoGuns() {
    auto& lm = *_levelManager;
    for (size_t i = 0; i < lm.stages.size(); ++i) {
        Stage& stage = lm.stages[i];
        // Searched from the stage root, so a spawner may also stand outside the stage's objects;
        // its zombies still go under them.
        for (auto* spawner : InSubtree<SpawnEnemyNoGunSetup>(lm.levelStages[i].get())) {
            stage.spawnedEnemyNoGuns.emplace_back(spawner);
            // The spawner's own height serves as the ground height of everything it spawns.
            const float groundY = spawner->transform().position().y;
            for (int k = 0; k < spawner->totalSpawnCount; ++k) {
                Object* go = Spawn("Zombie", stage.stageObjects.get());
                // The number restarts at 0 for each spawner, so names repeat when there are
                // several.
                go->SetName("EnemyNoGun" + std::to_string(k));
                go->SetActive(false);
                if (auto* z = go->GetComponentInChildren<ZombieController>(true)) {
                    z->zombieBehaviour = spawner->zombieBehaviour;
                    z->_zombieMechanismBehaviour = spawner->zombieMechanismBehaviour;
                    z->_targetSeeRange = spawner->targetSeeRange;
                    z->_health = spawner->health;
                    z->_groundYPos = groundY;
                    // Called after the values are set, as for placed zombies.
                    z->SetZombieSkin();
                }
                spawner->spawnedGO.emplace_back(go);
            }
        }
    }
}

std::vector<EnemyTarget*> GamePlayManager::EnemyTargets() const { return LiveOf<EnemyTarget>(_allEnemies); }

std::vector<ZombieTarget*> GamePlayManager::ZombieTargets() const { return LiveOf<ZombieTarget>(_allZombies); }

// ---- stage setup ----

GameUIManager* GamePlayManager::Ui() const { return static_cast<GameUIManager*>(_gameUIManager.get()); }

// Null without a LevelManager and once stageIndex has passed the last stage, so callers must test
// the result.
Stage* GamePlayManager::CurrentStage() const {
    return _levelManager ? StageAt(_levelManager->stages, _levelManager->stageIndex) : nullptr;
}

const LevelPlan* GamePlayManager::Plan() const { return _levelManager.get(); }

std::optional<TargetSeeRanges> GamePlayManager::StageSeeRanges() const { return SeeRangesOf(CurrentStage()); }

bool GamePlayManager::StageEnemiesHaveGrenades() const {
    const Stage* stage = CurrentStage();
    return stage && stage->enemiesHasGrenade;
}

Object* GamePlayManager::CurrentStageObjects() const {
    return _levelManager ? StageObjectsOf<Stage>(CurrentStage(), _levelManager->stages) : nullptr;
}

// Starts the stage at stageIndex, or completes the level when none is left. It does not advance
// the index; ActivateNextStageTrigger has done that. loadStage is true for the first stage of a
// level start and forces the player to the start point.
void GamePlayManager::StageSetup(bool loadStage) {
    _thereIsNoise = false;
    if (!_levelManager) return;
    LevelManager& lm = *_levelManager;
    if (lm.stageIndex >= static_cast<int>(lm.stages.size())) {
        if (levelFinished) return;  // the first result of a level wins
        // The rewards are entered before the interface is told, so the totals are up to date when
        // the result appears.
        UpdateLevelCompletedCoinCount();
        if (_gameUIManager) Ui()->LevelCompleted();
        if (globalVars && globalVars->vibrationController)
            globalVars->vibrationController->Vibrate(HapticPattern::MediumImpact);
        return;
    }
    Stage& stage = lm.stages[static_cast<size_t>(lm.stageIndex)];
    StartMusic();
    if (lm.stageIndex > 0) {
        // The index has already moved on, so the stage just left is one below it.
        Stage& previous = lm.stages[static_cast<size_t>(lm.stageIndex - 1)];
        if (previous.stageObjects) previous.stageObjects->SetActive(false);
        if (_makeNoise) _makeNoise->PlaySFX(kSfxNextStage);
    }

    PlayerState* player = _playerController.get();
    if (player && stage.playerPosition) {
        // The ground height is taken over even when the player is not moved, and it has to be set
        // before ActivateAmmo below, which reads it.
        player->groundYPos = stage.playerPosition->position().y;
        if (stage.overWriteShootRange > 0) player->_shootRange = stage.overWriteShootRange;
        if (!stage.dontUsePlayerPosition || loadStage)
            player->transform().SetPositionAndRotation(stage.playerPosition->position(), stage.playerPosition->rotation());
    }
    if (_camFollow) {
        // The same set-up is stored as the default, so the camera has this stage's values to
        // return to.
        _camFollow->SetCamControlValues(stage.cameraSetup);
        _camFollow->_defaultCamSetup = stage.cameraSetup;
    }

    _ammoSpawnPoints.clear();
    // The points of the previous stage are gone even if this one has none.
    if (stage.ammoSpawnPointsHolder)
        for (Transform* c : stage.ammoSpawnPointsHolder->children()) _ammoSpawnPoints.emplace_back(c);
    if (stage.preSpawnAmmoPoint) ActivateAmmo(stage.preSpawnAmmoPoint->position());

    // Emptied before the stage's objects are switched on: entries added while objects wake or are
    // set up would be lost if the clearing came later.
    coverPoses.clear();
    _allRigidEnvironments.clear();
    _allColorableObjects.clear();
    if (stage.stageObjects) stage.stageObjects->SetActive(true);

    Object* root = lm.levelStages[static_cast<size_t>(lm.stageIndex)].get();
    // Needs the stage's objects to be active already, since its searches skip inactive ones.
    SetupStageProps(*root);

    heavyWeapons = stage.heavyWeapons;
    _stageTargets.clear();
    _allZombies.clear();
    SetupStageCharacters(stage);

    // With no characters there is nobody to defeat, so the way to the next stage opens at once.
    if (_stageTargets.empty()) ActivateNextStageTrigger();
}

// Prepares what can be painted, broken or collected in one stage: it sets up the props, creates
// their coins and gems, and finally picks the first object to paint.
void GamePlayManager::SetupStageProps(Object& root) {
    World& w = world();
    for (auto* env : root.GetComponentsInChildren<EnvironmentObject>()) env->Setup();

    const auto colorables = root.GetComponentsInChildren<ColorableController>();
    colorablePaintedCount = 0;
    allColorableCount = static_cast<int>(colorables.size());
    for (auto* c : colorables) {
        // The starting health is read only after Setup has run.
        c->Setup();
        allColorableObjectsSumHealthStarted += c->_healthStarted;
    }

    const auto breakables = root.GetComponentsInChildren<BreakableOnTheWayController>();
    // A breakable holds one coin for each point of health: two with health 3 and 5 add 8 to the
    // count, which sets the number of coin objects created below.
    for (auto* b : breakables)
        if (b->hasCoin) breakableOnTheWayObjectCoinCount += b->_health;
    breakableOnTheWayObjectCount = static_cast<int>(breakables.size());

    Object* dollarKeeper = w.Find("DollarKeeper");
    Object* gemKeeper = w.Find("GemKeeper");
    // One gem slot for each breakable; _id below is the index of its slot.
    _breakableGemFXs.assign(breakables.size(), nullptr);
    _breakableCoinFXs.assign(static_cast<size_t>(std::max(0, breakableOnTheWayObjectCoinCount)), nullptr);

    for (size_t i = 0; i < breakables.size(); ++i) {
        BreakableOnTheWayController* b = breakables[i];
        b->Setup();
        _breakableOnTheWayFinalObjectCount += 1;
        _breakableOnTheWayFinalObjectsStartedHealth += b->_health;
        b->_id = static_cast<int>(i);
        // Every breakable gets a gem object, but only one with hasGem shows it from the start,
        // raised by gemYPos. The others keep theirs hidden and linked through _connectedGem.
        Object* gem = Spawn("Gem_Breakable_Particle", nullptr);
        _breakableGemFXs[i] = gem;
        if (Collector* c = gem->GetComponentInChildren<Collector>(true)) {
            // Starts out not collectable, even where the gem is already visible.
            c->canCollectible = false;
            c->amount = 1;
            c->gemCollectorGO = gemKeeper;
            c->_collectibleType = CollectibleType::Gem;
            c->_collectType = CollectType::Automatic;
            b->_connectedGem = c;
        }
        if (b->hasGem) {
            gem->transform().SetPosition(b->transform().position() + Vec3(0, b->gemYPos, 0));
            gem->SetActive(true);
        } else {
            gem->SetActive(false);
        }
    }
    // Coins belong to no particular breakable; they form a hidden pool for the whole stage.
    for (auto& slot : _breakableCoinFXs) {
        Object* coin = Spawn("Coin_Collectible", nullptr);
        if (Collector* c = coin->GetComponentInChildren<Collector>(true)) {
            c->canCollectible = false;
            c->amount = 1;
            c->coinCollectorGO = dollarKeeper;
            c->_collectibleType = CollectibleType::Coin;
            c->_collectType = CollectType::WithPlayer;
        }
        coin->SetActive(false);
        slot = coin;
    }
    // The pools are built elsewhere but create their objects through Spawn, by way of the function
    // passed in.
    MakeColorablePools(*this, colorables.size(), dollarKeeper,
                       [this](const std::string& path) { return Spawn(path, nullptr); });
    _breakableGemFXIndex = 0;
    allColorableObjectsSumHealth = allColorableObjectsSumHealthStarted;

    // Created before the call below, which moves the indicator to the chosen object.
    if (Object* indicator = Spawn("ColorableIndicator", nullptr)) {
        indicator->SetActive(false);
        _colorableIndicator = indicator;
    }
    // On a Color level with nothing left to paint, this call already ends the stage.
    TargetNewColorableObject();
}

// Copies each placement's values into the character made for it, puts it in position and switches
// it on unless an event is to do so. Values and position come first, so a character never becomes
// active with the template's settings. Each character handled joins _stageTargets, whether it is
// active yet or not.
void GamePlayManager::SetupStageCharacters(Stage& stage) {
    const GlobalVars* g = globalVars.get();
    // The difficulty index is held inside the table: with 5 entries, 7 uses entry 4 and -1 uses
    // entry 0. Without a table no armour is given.
    const DifficultySetup* step = nullptr;
    if (g && g->gameConfig && !g->gameConfig->difficultySetups.empty())
        step = &g->gameConfig->difficultySetups[static_cast<size_t>(
            std::clamp(g->difficultyIndex, 0, static_cast<int>(g->gameConfig->difficultySetups.size()) - 1))];
    const int maxArmour = step ? step->enemyMaxArmourCount : 0;

    for (auto& setup : stage.staticZombies) {
        StaticZombie& z = setup->staticZombie;
        Object* go = z.zombieGO.get();
        ZombieController* c = z.zombieController.get();
        if (!go) continue;
        if (c) {
            c->boss = z.boss;
            // Set in both cases, so the size depends on the boss flag and not on the template.
            go->transform().SetLocalScale(z.boss ? Vec3(2, 2, 2) : Vec3(1, 1, 1));
            c->zombieBehaviour = z.zombieBehaviour;
            c->_zombieMechanismBehaviour = z.zombieMechanismBehaviour;
            c->_targetSeeRange = z.targetSeeRange;
            c->_spawnEnemyType = z.spawnEnemyType;
            c->_eventingScripts = Runners(z.eventingScripts);
            c->dontStartMusic = z.dontStartMusic;
            if (z.position) c->_groundYPos = z.position->position().y;
            c->_lives = z.lives;
            c->_health = z.health;
            c->_healthStarted = z.health;
            c->SetZombieSkin();
        }
        if (z.position) go->transform().SetPositionAndRotation(z.position->position(), z.position->rotation());
        go->SetActive(!z.deactiveOnStart);
        // Only zombies already in play are counted; EventingScript counts the others when it
        // brings them in.
        if (!z.deactiveOnStart) activeZombies += 1;
        // A waiting zombie is a target too, so a stage whose characters all wait for an event does
        // not count as empty.
        _stageTargets.emplace_back(go);
    }

    spawnedZombieKilledCount = 0;
    spawnZombieCount = static_cast<int>(stage.spawnZombies.size());
    if (stage.zombieSpawnPointsHolder) _zombieSpawnPoints = ChildPositions(stage.zombieSpawnPointsHolder.get());
    // Reserve zombies are listed before they appear, which keeps the stage from opening its exit
    // at once.
    for (auto& z : stage.spawnZombies) _stageTargets.push_back(z);

    // Emptied before any painter is switched on.
    _allPainters.clear();
    const bool breakLevel = _levelManager->_levelType == LevelType::Break;
    for (auto& setup : stage.staticPainters) {
        StaticPainter& p = setup->staticPainter;
        Object* go = p.painterGO.get();
        if (!go) continue;
        if (PainterController* c = p.painterController.get()) {
            c->_startBehaviour = p.painterStartBehaviour;
            c->_colorableSeeRange = p.colorableSeeRange;
            c->_playerSeeRange = p.playerSeeRange;
            c->walkAutomatically = p.walkAutomatically;
            // The same painter character follows as a soldier on a Break level.
            c->_followerType = breakLevel ? FollowerType::Soldier : FollowerType::Painter;
            c->_eventingScripts = Runners(p.eventingScripts);
            if (p.position) c->_groundYPos = p.position->position().y;
            c->SetSkin();
        }
        if (p.position) go->transform().SetPositionAndRotation(p.position->position(), p.position->rotation());
        go->SetActive(!p.deactiveOnStart);
        _stageTargets.emplace_back(go);
    }

    _allEnemies.clear();
    _allSideKicks.clear();
    for (auto& setup : stage.staticEnemies) {
        StaticEnemy& e = setup->staticEnemy;
        Object* go = e.enemyGO.get();
        if (!go) continue;
        if (EnemyController* c = e.enemyController.get()) {
            // A range of 100 is only the starting value: a positive targetSeeRange set below
            // replaces it, so with both authored, 30 wins over 100.
            if (e.maximizeTargetSeeRange) c->_targetSeeRange = 100;
            c->_pasif = e.passive;
            c->_noGrenade = e.noGrenade;
            if (e.targetSeeRange > 0) c->_targetSeeRange = e.targetSeeRange;
            c->_preDefinedCoverPoint = e.preDefinedCoverPoint;
            if (e.position) c->_groundYPos = e.position->position().y;
            c->_health = e.health;
            // The stage's shooting range applies only if positive; 0 keeps the character's own.
            if (stage.overWriteShootRange > 0) c->_shootRange = stage.overWriteShootRange;
            c->_spawnEnemyType = e.spawnEnemyType;
            c->_eventingScripts = Runners(e.eventingScripts);
        }
        if (e.position) go->transform().SetPositionAndRotation(e.position->position(), e.position->rotation());
        go->SetActive(!e.deactiveOnStart);
        if (!e.deactiveOnStart) activeEnemies += 1;
        // Setup runs after the values are copied and the object's active state is decided, so it
        // works on the final configuration.
        if (EnemyController* c = e.enemyController.get()) c->Setup();
        // The upper bound is excluded, hence the + 1: a maximum of 2 gives 0, 1 or 2. The number
        // is drawn before the skin is checked, so each enemy uses one draw either way.
        const int armour = world().random().Range(0, maxArmour + 1);
        if (EnemyController* c = e.enemyController.get())
            if (EnemySkin* skin = c->_enemySkin.get()) {
                // The count must be set before the skin's Setup runs.
                skin->armourCount = armour;
                skin->Setup();
            }
        _stageTargets.emplace_back(go);
    }
    spawnedEnemyKilledCount = 0;
    spawnEnemyCount = static_cast<int>(stage.spawnEnemies.size());
    if (stage.enemySpawnPointsHolder) _enemySpawnPoints = ChildPositions(stage.enemySpawnPointsHolder.get());

    // Side kicks go through the same steps as enemies, including the armour draw, and additionally
    // take the range at which they see the player.
    for (auto& setup : stage.staticSideKicks) {
        StaticSideKick& s = setup->staticSideKick;
        Object* go = s.sideKickGO.get();
        if (!go) continue;
        if (SideKickController* c = s.sideKickController.get()) {
            if (s.maximizeTargetSeeRange) c->_targetSeeRange = 100;
            c->_pasif = s.passive;
            c->_noGrenade = s.noGrenade;
            if (s.targetSeeRange > 0) c->_targetSeeRange = s.targetSeeRange;
            c->_playerSeeRange = s.playerSeeRange;
            c->_preDefinedCoverPoint = s.preDefinedCoverPoint;
            if (s.position) c->_groundYPos = s.position->position().y;
            c->_health = s.health;
            if (stage.overWriteShootRange > 0) c->_shootRange = stage.overWriteShootRange;
            c->_spawnHelperType = s.spawnSideKickType;
            c->_eventingScripts = Runners(s.eventingScripts);
        }
        if (s.position) go->transform().SetPositionAndRotation(s.position->position(), s.position->rotation());
        go->SetActive(!s.deactiveOnStart);
        if (!s.deactiveOnStart) activeSideKicks += 1;
        if (SideKickController* c = s.sideKickController.get()) c->Setup();
        const int armour = world().random().Range(0, maxArmour + 1);
        if (SideKickController* c = s.sideKickController.get())
            if (SideKickSkin* skin = c->_sideKickSkin.get()) {
                skin->armourCount = armour;
                skin->Setup();
            }
        _stageTargets.emplace_back(go);
    }
    spawnedSideKickKilledCount = 0;
    spawnSideKickCount = static_cast<int>(stage.spawnSideKicks.size());
    if (stage.sideKickSpawnPointsHolder) _sideKickSpawnPoints = ChildPositions(stage.sideKickSpawnPointsHolder.get());

    // Reserve enemies join the targets last, after all placed characters.
    for (auto& e : stage.spawnEnemies) _stageTargets.push_back(e);
}

void GamePlayManager::StartMusic() {
    // Does nothing until ActivateNextStageTrigger clears the flag, so repeated calls within a
    // stage do not restart the music.
    if (musicStart) return;
    Stage* stage = CurrentStage();
    if (_giveMeTheMusic) {
        _giveMeTheMusic->musicEnd = false;
        if (stage) _giveMeTheMusic->PlayMusic(stage->musicType);
    }
    // Set even when there is no music component or stage, so the attempt is made once for each
    // stage.
    musicStart = true;
}

// ---- per frame ----

void GamePlayManager::OnUpdate() {
    // Both times stop counting as soon as the level is finished.
    if (levelFinished || !globalVars || !globalVars->gameData) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    globalVars->gameData->levelGameOverSeconds += dt;
    globalVars->gameData->levelCompletedSeconds += dt;
}

void GamePlayManager::Checkpoint(const char* label) {
    const LocalDateTime t = LocalNow(world());
    const int64_t elapsed = t.ToEpochMilliseconds() - now.ToEpochMilliseconds();
    WritePerformanceLog(std::string(label) + t.Format("yyyyMMddHHmmssfff") + "diff: " + std::to_string(elapsed));
}

void GamePlayManager::WritePerformanceLog(const std::string& /*text*/) {}

Routine GamePlayManager::Thunder() {
    // Because of the new draw, a second flash follows in 2 of 3 cases and a third in 1 of 3 of
    // those. That makes one flash in 3 of 9 storms, two in 4 and three in 2.
    Random& random = world().random();
    // Drawn anew at each test, over 1..3 inclusive: the integer draw excludes its upper bound.
    for (int i = 0; i < random.Range(1, kMostThunderFlashes + 1); ++i) {
        // The sun is tested again after each wait, since it may be gone by then. After a flash it
        // returns to the fixed value 1.5, not to the intensity it had before.
        if (sun) sun->SetIntensity(100);
        co_await Wait(random.Range(0.05f, 0.3f));
        if (sun) sun->SetIntensity(1.5f);
        co_await Wait(random.Range(0.05f, 0.3f));
    }
    // The sound follows the light after a short random delay, as real thunder does.
    co_await Wait(random.Range(0.2f, 0.7f));
    if (_makeNoise) _makeNoise->PlaySFX(kSfxThunder);
    if (globalVars && globalVars->vibrationController) globalVars->vibrationController->Vibrate(0.5f, 0.05f);
    co_await Wait(random.Range(15.0f, 22.0f));
    // Starts a fresh routine for the next storm and lets this one end, so the lightning goes on
    // for the whole level.
    StartRoutine(Thunder());
}

// ---- stage flow ----

void GamePlayManager::ActivateNextStageTrigger() {
    Stage* stage = CurrentStage();
    if (!stage) return;  // past the last stage: nothing is left to open
    // Worked out before the index moves: with 3 stages it is true at index 2.
    const bool last = _levelManager->stageIndex == static_cast<int>(_levelManager->stages.size()) - 1;
    if (Object* trigger = stage->nextStageTrigger.get()) OpenNextStageTrigger(*trigger, last);
    // Lets the StartMusic call of the next StageSetup choose that stage's music.
    musicStart = false;
    if (_giveMeTheMusic) _giveMeTheMusic->EndMusic();
    // From here on CurrentStage means the next stage, even though StageSetup has not run for it
    // yet. After the last stage the index equals the number of stages, which StageSetup takes as
    // the end of the level.
    _levelManager->stageIndex += 1;
}

void GamePlayManager::CheckStageEventing() {
    if (Stage* stage = CurrentStage())
        if (stage->eventing) stage->eventing->ExecuteEvents();
}

void GamePlayManager::StageEndNew() {
    if (levelFinished) return;  // the first result of a level wins
    // The stage's own script runs first, so its effects are in place before the confetti and the
    // result.
    CheckStageEventing();
    for (auto& fx : _colorableConfettiFXsFinish)
        if (fx) fx->SetActive(true);
    UpdateLevelCompletedCoinCount();
    if (_gameUIManager) Ui()->LevelCompleted();
    if (globalVars && globalVars->vibrationController) globalVars->vibrationController->Vibrate(HapticPattern::MediumImpact);
}

void GamePlayManager::StageEndNewAfterTime() { StartRoutine(StageEndNewAfterTimeIE()); }

Routine GamePlayManager::StageEndNewAfterTimeIE() {
    // The levelFinished test sits in StageEndNew, so it is made after the wait and also covers a
    // result that arrived meanwhile.
    co_await Wait(0.5f);
    StageEndNew();
}

void GamePlayManager::ActivateAmmo(Vec3 pos) {
    // The count is refilled even if there is no pickup object to show.
    if (Stage* stage = CurrentStage()) _ammoCount = stage->ammoCount;
    if (!_ammo) return;
    // The pickup floats 0.5 above the player's ground, so ground 2 gives 2.5; the height of pos
    // counts only when there is no player.
    const float y = _playerController ? _playerController->groundYPos + 0.5f : pos.y;
    _ammo->transform().SetPosition(Vec3(pos.x, y, pos.z));
    _ammo->SetActive(true);
}

void GamePlayManager::UpdateCoinCount() {
    // Summed wide and saturated: the totals are paid into the record.
    _totalCoinCount = Currency::Clamp(int64_t{_targetKilledCoinCount} + _collectedCoinCount + _levelCompletedCoinCount +
                                      _videoBonusCoinCount + _levelFailedCoinCount);
    // The total is rebuilt from its parts on each call, so calling it again adds nothing.
    if (_gameUIManager) _gameUIManager->UpdateCoinCountText();
}

void GamePlayManager::UpdateGemCount() {
    // The first operand is widened, which makes the whole sum 64-bit before it is clamped.
    _totalGemCount =
        Currency::Clamp(int64_t{_collectedGemCount} + _levelCompletedGemCount + _videoBonusGemCount + _levelFailedGemCount);
    if (_gameUIManager) _gameUIManager->UpdateGemCountText();
}

void GamePlayManager::UpdateLevelCompletedCoinCount() {
    if (globalVars && globalVars->gameConfig) {
        // Assigned, not added, so a second call does not pay the completion reward twice. Without
        // a configuration the earlier amounts stay.
        _levelCompletedCoinCount = globalVars->gameConfig->dynamicConfig.LevelCompletedCC;
        _levelCompletedGemCount = globalVars->gameConfig->dynamicConfig.LevelCompletedGC;
    }
    UpdateCoinCount();
    UpdateGemCount();
}

void GamePlayManager::TargetNewColorableObject() {
    // Null means that nothing is left to paint.
    ColorableController* first = FirstToPaint(_allColorableObjects);
    if (first) {
        paintingColorableController = first;
        first->thisIsActive = true;
        // The marker stands above the object, raised by its ySize.
        if (_colorableIndicator)
            _colorableIndicator->transform().SetPosition(first->transform().position() + Vec3(0, first->ySize, 0));
        return;
    }
    // Only on a Color level does painting decide the end; on other types an empty list changes
    // nothing.
    if (_levelManager && _levelManager->_levelType == LevelType::Color) {
        log::Debug("Tüm alan boyandı, obje yok");
        StageEndNew();
    }
}

void GamePlayManager::Describe(TypeBuilder<GamePlayManager>& t) {
    t.Field("_offerType", &GamePlayManager::_offerType);
    t.Field("rain", &GamePlayManager::rain);
    t.Field("test", &GamePlayManager::test);
    t.Field("sandboxLevel", &GamePlayManager::sandboxLevel);
    // Registered by name for calls from authored data; the text must stay the same when a method
    // is renamed.
    t.Op("StageSetup", &GamePlayManager::StageSetup);
    t.Op("StartMusic", &GamePlayManager::StartMusic);
    t.Op("UpdatePlayerStats", &GamePlayManager::UpdatePlayerStats);
    t.Op("ActivateNextStageTrigger", &GamePlayManager::ActivateNextStageTrigger);
    t.Op("StageEndNew", &GamePlayManager::StageEndNew);
    t.Op("StageEndNewAfterTime", &GamePlayManager::StageEndNewAfterTime);
    t.Op("SpawnAmmo", &GamePlayManager::SpawnAmmo);
    t.Op("UpdateCoinCount", &GamePlayManager::UpdateCoinCount);
    t.Op("UpdateGemCount", &GamePlayManager::UpdateGemCount);
    t.Op("UpdateLevelCompletedCoinCount", &GamePlayManager::UpdateLevelCompletedCoinCount);
    t.Op("TargetNewColorableObject", &GamePlayManager::TargetNewColorableObject);
    t.Op("FindShortestColorableObject", &GamePlayManager::FindShortestColorableObject);
}

}  // namespace sw
