// The gameplay manager's stage population and stage end: spawn requests with their
// reservations, the spawn routines, the died-event checks, the ammunition pickup, new
// painters and the nearest colour target.

#include <algorithm>

#include "camera/cam_follow.h"
#include "characters/enemy_controller.h"
#include "characters/enemy_skin.h"
#include "characters/zombie_controller.h"
#include "core/game_config.h"
#include "core/global_vars.h"
#include "core/utilitiess.h"
#include "level/eventing_script.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "level/stage.h"
#include "painting/colorable_controller.h"
#include "painting/painter_controller.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace sw {

namespace {

// Overwrites the health that a spawned zombie or enemy brought with it.
constexpr float kSpawnedHealth = 50;
constexpr float kSpawnedEnemySeeRange = 100;
constexpr float kSpawnWait = 0.5f;        // [s] longest wait before a spawn appears
// Longer than kSpawnWait, so a spawn requested together with a died-event check has had its full
// wait before the check looks at the counts.
constexpr float kDiedEventWait = 0.6f;    // [s]

}  // namespace

// Returns the step for the current difficulty, or null when there is no configuration or no steps;
// callers then count its limits as 0. An index out of range takes the nearest end: with five
// steps, 7 gives step 4 and -1 gives step 0. The test for an empty list also keeps the upper bound
// of the clamp from falling to -1.
const DifficultySetup* GamePlayManager::DifficultyStep() const {
    const GlobalVars* g = globalVars.get();
    if (!g || !g->gameConfig || g->gameConfig->difficultySetups.empty()) return nullptr;
    const auto& steps = g->gameConfig->difficultySetups;
    return &steps[static_cast<size_t>(std::clamp(g->difficultyIndex, 0, static_cast<int>(steps.size()) - 1))];
}

// Tells how many characters may come, the smaller of those waiting and the free places. The result
// can be negative, with a maximum of 4 and 5 active it is -1, so callers clamp it. `zombie` is
// written only once a kind is settled; otherwise it keeps the caller's value.
int GamePlayManager::SpawnCount(SpawnEnemyType kind, bool forceSpawnOne, bool& zombie) const {
    const Stage* stage = CurrentStage();
    if (!stage) return 0;
    const DifficultySetup* step = DifficultyStep();
    const int waitingZombies = static_cast<int>(stage->spawnZombies.size());
    const int waitingEnemies = static_cast<int>(stage->spawnEnemies.size());
    if (kind == SpawnEnemyType::none) {
        // Only an empty stage brings whatever still waits.
        if (activeZombies + activeEnemies != 0) return 0;
        // When both kinds wait, zombies come first; enemies get their turn here once no zombie is
        // waiting.
        if (waitingZombies > 0) kind = SpawnEnemyType::zombie;
        else if (waitingEnemies > 0) kind = SpawnEnemyType::enemy;
        else return 0;
    }
    if (kind == SpawnEnemyType::zombie) {
        zombie = true;
        // ignoreMaxZombieInScene wins over forceSpawnOne, and both disregard the live count.
        // Otherwise, with a maximum of 4 and 3 active, one place is free.
        const int budget = stage->ignoreMaxZombieInScene ? 2
                           : forceSpawnOne              ? 1
                                                        : (step ? step->maximumZombieInScene : 0) - activeZombies;
        return std::min(waitingZombies, budget);
    }
    if (kind == SpawnEnemyType::enemy) {
        zombie = false;
        const int budget = forceSpawnOne ? 1 : (step ? step->maximumEnemyInScene : 0) - activeEnemies;
        return std::min(waitingEnemies, budget);
    }
    return 0;  // noSpawn
}

// Starts one spawn for the current stage; callers check beforehand that there is one. The routine
// either brings a character, whose place stays counted, or lowers the count again on each of its
// early exits.
void GamePlayManager::BringOne(bool zombie) {
    // The live count goes up at once: the place is reserved while the spawn is under way.
    const int stageInd = _levelManager->stageIndex;
    if (zombie) {
        activeZombies += 1;
        StartRoutine(SpawnZombie(stageInd));
    } else {
        activeEnemies += 1;
        StartRoutine(SpawnEnemy(stageInd));
    }
}

// Starts a delayed check only for the events this stage has. The conditions are tested after the
// wait, so calling this while characters are still alive is fine.
void GamePlayManager::StartDiedEventChecks() {
    const Stage* stage = CurrentStage();
    if (!stage) return;
    const int stageInd = _levelManager->stageIndex;
    if (stage->spawnZombieDiedEvent) StartRoutine(CheckSpawnZombieDiedEvent(stageInd));
    if (stage->spawnEnemyDiedEvent) StartRoutine(CheckSpawnEnemiesDiedEvent(stageInd));
}

// Brings one character at most, however many places are free, whereas CheckStageEnd draws a random
// number. It never opens the next stage.
void GamePlayManager::CheckStageEndSpawn(SpawnEnemyType spawnEnemyType, bool forceSpawnOne) {
    if (!CurrentStage()) return;  // past the last stage nothing is left to bring
    bool zombie = true;
    const int d = std::clamp(SpawnCount(spawnEnemyType, forceSpawnOne, zombie), 0, 2);
    if (d >= 1) BringOne(zombie);
    StartDiedEventChecks();
}

void GamePlayManager::CheckStageEnd(SpawnEnemyType spawnEnemyType, bool forceSpawnOne) {
    if (_stageTargets.empty()) {
        CheckStageEventing();
        ActivateNextStageTrigger();
        return;
    }
    if (!CurrentStage()) return;
    bool zombie = true;
    const int d = std::clamp(SpawnCount(spawnEnemyType, forceSpawnOne, zombie), 0, 2);
    if (d >= 1) {
        // The upper bound is exclusive: d = 1 gives 1 to 3, d = 2 gives 1 to 4. The draw can
        // exceed the number waiting. If one zombie waits and three routines start, the first to
        // finish its wait takes it and the other two find the list empty and give their places
        // back.
        const int count = world().random().Range(1, d + 3);  // 1 .. d + 2
        for (int i = 0; i < count; ++i) BringOne(zombie);
    }
    StartDiedEventChecks();
}

bool GamePlayManager::OffScreen(const Vec3& point) const {
    const Camera* cam = _camFollow ? _camFollow->_camera.get() : nullptr;
    // Without a camera every point counts as off the screen, so no spawn point is ruled out.
    if (!cam) return true;
    const Vec3 p = cam->WorldToScreenPoint(point);
    // Points exactly on the border count as off: at a width of 1080, x = 0 and x = 1080 are both
    // outside.
    return p.x <= 0 || p.y <= 0 || p.x >= cam->pixelWidth() || p.y >= cam->pixelHeight();
}

// Waits a random moment, then takes the first waiting zombie and places it. The stage is looked up
// after the wait because it may have changed meanwhile; a request made for an earlier stage must
// not draw from the new stage's list.
Routine GamePlayManager::SpawnZombie(int stageInd) {
    Random& random = world().random();
    co_await Wait(random.Range(0.0f, kSpawnWait));
    Stage* stage = CurrentStage();
    if (!stage || stageInd != _levelManager->stageIndex || stage->spawnZombies.empty() || _zombieSpawnPoints.empty()) {
        activeZombies -= 1;  // the reservation is given back
        co_return;
    }
    // Off-screen spawning draws among the points off the screen, or among all when none is.
    std::vector<Vec3> candidates;
    if (stage->spawnOutOffScreen)
        for (const Vec3& p : _zombieSpawnPoints)
            if (OffScreen(p)) candidates.push_back(p);
    if (candidates.empty()) candidates = _zombieSpawnPoints;
    // The list cannot be empty here: the spawn points were checked above and stand in when no
    // candidate was found. The random range excludes its upper bound, so the index stays valid.
    const Vec3 point = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];

    Ref<Object> go = stage->spawnZombies.front();
    // Removed before the null test, so an entry whose object is gone is used up and does not block
    // those behind it.
    stage->spawnZombies.erase(stage->spawnZombies.begin());
    if (!go) {
        activeZombies -= 1;
        co_return;
    }
    go->transform().SetPosition(point);
    go->SetActive(true);
    if (ZombieController* z = go->GetComponentInChildren<ZombieController>(true)) {
        z->_targetSeeRange = stage->runAwayRange;
        z->_zombieMechanismBehaviour = stage->zombieMechanismBehaviour;
        z->zombieBehaviour = stage->zombieBehaviour;
        z->_groundYPos = point.y;
        z->_health = kSpawnedHealth;
        // `none` differs from noSpawn: given to SpawnCount, it still brings a waiting character
        // once no zombie or enemy is active.
        if (stage->dontSpawnWhenDie) z->_spawnEnemyType = SpawnEnemyType::none;
        z->_spawnedZombie = true;
    }
}

// Follows the same reservation rules as SpawnZombie, but draws among all enemy points without an
// off-screen test.
Routine GamePlayManager::SpawnEnemy(int stageInd) {
    Random& random = world().random();
    co_await Wait(random.Range(0.0f, kSpawnWait));
    Stage* stage = CurrentStage();
    if (!stage || stageInd != _levelManager->stageIndex || stage->spawnEnemies.empty() || _enemySpawnPoints.empty()) {
        activeEnemies -= 1;
        co_return;
    }
    Ref<Object> go = stage->spawnEnemies.front();
    stage->spawnEnemies.erase(stage->spawnEnemies.begin());
    if (!go) {
        activeEnemies -= 1;
        co_return;
    }
    const Vec3 point = _enemySpawnPoints[static_cast<size_t>(random.Range(0, static_cast<int>(_enemySpawnPoints.size())))];
    go->transform().SetPosition(point);
    go->SetActive(true);
    if (EnemyController* e = go->GetComponentInChildren<EnemyController>(true)) {
        e->_targetSeeRange = kSpawnedEnemySeeRange;
        e->_groundYPos = point.y;
        e->_health = kSpawnedHealth;
        // Zero or less means no override, and the enemy keeps its own range.
        if (stage->overWriteShootRange > 0) e->_shootRange = stage->overWriteShootRange;
        e->Setup();
        if (EnemySkin* skin = e->_enemySkin.get()) {
            // An empty list leaves the skin type as it is.
            if (!stage->enemySkinTypes.empty())
                skin->enemySkinType = stage->enemySkinTypes[static_cast<size_t>(random.Range(0, static_cast<int>(stage->enemySkinTypes.size())))];
            const DifficultySetup* step = DifficultyStep();
            // The added 1 makes the maximum itself possible: a maximum of 2 gives 0, 1 or 2
            // pieces, and without a difficulty step the result is 0.
            skin->armourCount = random.Range(0, (step ? step->enemyMaxArmourCount : 0) + 1);
        }
        e->_spawnedEnemy = true;
        // The skin is set up last, after its type and armour count have been chosen.
        if (EnemySkin* skin = e->_enemySkin.get()) skin->Setup();
    }
}

// Fires the stage's event once the kill count matches the spawn count and no zombie is active.
// Since activeZombies includes reservations, a spawn still under way holds the event back. A check
// started in an earlier stage does nothing.
Routine GamePlayManager::CheckSpawnZombieDiedEvent(int stageInd) {
    co_await Wait(kDiedEventWait);
    Stage* stage = CurrentStage();
    if (stage && stageInd == _levelManager->stageIndex && spawnedZombieKilledCount == spawnZombieCount && activeZombies == 0 &&
        stage->spawnZombieDiedEvent)
        stage->spawnZombieDiedEvent->ExecuteEvents();
}

Routine GamePlayManager::CheckSpawnEnemiesDiedEvent(int stageInd) {
    co_await Wait(kDiedEventWait);
    Stage* stage = CurrentStage();
    if (stage && stageInd == _levelManager->stageIndex && spawnedEnemyKilledCount == spawnEnemyCount && activeEnemies == 0 &&
        stage->spawnEnemyDiedEvent)
        stage->spawnEnemyDiedEvent->ExecuteEvents();
}

// ---- ammunition ----

void GamePlayManager::SpawnAmmo() {
    const Stage* stage = CurrentStage();
    if (!stage || !stage->ammoSpawnPointsHolder) return;
    if (_ammo && _ammo->activeInHierarchy()) return;  // the pickup still lies out
    if (_ammoSpawnPoints.empty()) return;
    // A single point is used as it is, with no test of its distance or of whether it is active.
    if (_ammoSpawnPoints.size() == 1) {
        if (_ammoSpawnPoints[0]) ActivateAmmo(_ammoSpawnPoints[0]->position());
        return;
    }
    const Vec3 player = _playerController ? _playerController->transform().position() : math::kZero;
    Random& random = world().random();
    std::vector<Vec3> candidates;
    for (const auto& p : _ammoSpawnPoints)
        if (p && p->object().activeInHierarchy()) candidates.push_back(p->position());
    std::vector<Vec3> far;
    // The threshold is drawn anew for each point and is 1 or 2. A point 1.5 away passes only on a
    // 1, and anything farther than 2 passes every time.
    for (const Vec3& c : candidates)
        if (Utilitiess::Distance(c, player) > static_cast<float>(random.Range(1, 3))) far.push_back(c);
    // With fewer than two far points the pickup goes to any active one, which may be close to the
    // player. If none is active, nothing is placed.
    if (far.size() < 2) {
        if (!candidates.empty()) ActivateAmmo(candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))]);
        return;
    }
    // Picks the closest of the points that passed, so the pickup lies near the player but not
    // right beside them. The pointer stays valid because `far` no longer changes.
    const Vec3* nearest = &far[0];
    for (const Vec3& f : far)
        if (Utilitiess::Distance(f, player) < Utilitiess::Distance(*nearest, player)) nearest = &f;
    ActivateAmmo(*nearest);
}

// ---- painters ----

void GamePlayManager::SpawnPainter(Vec3 pos) {
    if (!CurrentStage()) return;  // a house pack past the last stage brings no one
    StartRoutine(SpawnPainterRoutine(_levelManager->stageIndex, pos));
}

Routine GamePlayManager::SpawnPainterRoutine(int stageInd, Vec3 pos) {
    co_await Wait(world().random().Range(0.0f, kSpawnWait));
    // Unlike the zombie and enemy routines, this one does not give up when the stage has changed:
    // the painter still arrives, under the objects of the stage it was requested for.
    if (!_levelManager || stageInd < 0 || stageInd >= static_cast<int>(_levelManager->stages.size())) co_return;
    Object* parent = _levelManager->stages[static_cast<size_t>(stageInd)].stageObjects.get();
    Object* go = world().Instantiate("Painter", parent ? &parent->transform() : nullptr, false);
    if (!go) co_return;
    go->transform().SetPosition(pos);
    go->SetActive(true);
    if (PainterController* p = go->GetComponentInChildren<PainterController>(true)) _allPainters.emplace_back(p);
}

// ---- colour targets ----

void GamePlayManager::FindShortestColorableObject(bool isFirstTime) {
    // An empty list means that everything is painted, and this ends the level. The log text is
    // Turkish for "the whole area is painted, no object".
    if (_allColorableObjects.empty()) {
        log::Debug("Tüm alan boyandı, obje yok");
        StageEndNew();
        return;
    }
    Vec3 from = _playerController ? _playerController->transform().position() : math::kZero;
    // Later searches measure from the last target rather than from the player, so the work moves
    // on to neighbouring objects. Without either, distances are taken from the origin.
    if (!isFirstTime && lastPaintingColorableController) from = lastPaintingColorableController->transform().position();
    ColorableController* best = nullptr;
    float bestDistance = 0;
    for (auto& c : _allColorableObjects) {
        if (!c) continue;
        const float d = Utilitiess::Distance(c->transform().position(), from);
        // The strict comparison lets the earlier entry win when two are equally far.
        if (!best || d < bestDistance) {
            best = c.get();
            bestDistance = d;
        }
    }
    // Reached when the list has entries but their objects are all gone: the target stays unchanged
    // and the level is not ended.
    if (!best) return;
    paintingColorableController = best;
    lastPaintingColorableController = best;
    best->thisIsActive = true;
}

}  // namespace sw
