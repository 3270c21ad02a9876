/*
 * Carries out an Eventing record in one fixed sequence: objects and animators, characters, player
 * and level, slow motion, and last the components beside the script. ExecuteEvents finds the
 * manager and the player once and hands them to the private steps. Each step checks for itself
 * what it needs, so a scene without a manager or player still gets the steps that need neither.
 * SetupE has to run before the first ExecuteEvents, since it hides the objects that the run will
 * reveal.
 */
#include "level/eventing_script.h"

#include <algorithm>
#include <string>

#include "camera/cam_slow_motion_delay.h"
#include "camera/shake_camera.h"
#include "characters/side_kick_controller.h"
#include "feedback/make_noise.h"
#include "feedback/vibrate.h"
#include "level/cut_scene_script.h"
#include "level/level_manager.h"
#include "level/static_enemy_setup.h"
#include "level/static_side_kick_setup.h"
#include "level/static_zombie_setup.h"
#include "minigame/x1x2_game_controller.h"
#include "painting/painter_controller.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "play/level_services.h"
#include "player/player_controller.h"
#include "weapons/heavy_weapon.h"

namespace sw {

namespace {

// Sound effects played when a script starts slow motion.
constexpr int kSlowMotionSfxA = 11;
constexpr int kSlowMotionSfxB = 65;

// Only followers whose object has this name stay in the chain when painters go painting.
constexpr const char* kKeptFollowerName = "xxyyzz";

// Returns the first component of o whose type offers operation op, or nullptr.
Component* WithOp(const Object& o, const char* op) {
    // Components are tried in the object's own order, so with two that offer the operation the
    // first one wins.
    for (const auto& c : o.components())
        if (c->type() && c->type()->FindOp(op)) return c.get();
    return nullptr;
}

}  // namespace

// A null manager may be stored here; Manager then searches the world at the first use.
void EventingScript::SetupE(LevelServices* gpm) {
    gamePlayManager = gpm;
    // What a script switches on starts switched off.
    for (auto& o : eventing.activateObjects)
        if (o) o->SetActive(false);
}

// Caches the result of the search; while none is found, every call searches again.
LevelServices* EventingScript::Manager() {
    if (!gamePlayManager) gamePlayManager = LevelServices::Of(world());
    return gamePlayManager.get();
}

void EventingScript::ExecuteEvents() {
    LevelServices* gpm = Manager();
    PlayerState* player = gpm ? gpm->_playerController.get() : nullptr;

    // 1-4: objects and animators.
    for (auto& o : eventing.activateObjects)
        if (o) o->SetActive(true);
    // Runs after the activations, so an object named in both lists ends switched off.
    for (auto& o : eventing.deactivateObjects)
        if (o) o->SetActive(false);
    for (auto& p : eventing.playAnimators)
        if (p.animator) p.animator->SetTrigger(p.animTrigger);
    for (auto& s : eventing.setAnimatorSpeeds)
        if (s.animator) s.animator->SetSpeed(s.speed);

    // 5-7: pre-placed characters come into play.
    BringCharacters(gpm);

    // 8-15: the player, the painters and the level.
    PlayerSteps(gpm, player);

    // 16-17: the UFO game and the formation.
    if (eventing.startx1x2Game && gpm) {
        // Searched here as well as at the level start, for a controller that was absent then.
        if (!gpm->_X1X2GameController) gpm->_X1X2GameController = world().FindObjectOfType<X1X2GameController>();
        if (gpm->_X1X2GameController) gpm->_X1X2GameController->run = true;
    }
    if (eventing.makeFormation && gpm)
        for (auto& sk : gpm->_allSideKicks)
            if (sk) sk->MakeFormationOperations();

    // 18-20: slow motion and the stage's alert.
    SlowMotion(gpm);

    // 21: the mounted weapon is let go.
    if (eventing.unEquipHeavyWeapon) eventing.unEquipHeavyWeapon->equipped = false;

    // 22: what is authored beside the script.
    OwnObjectEffects();
}

// Switches on characters that the stage set-up left inactive. Such placements were not counted
// there, so each is added to its active count here. A placement without an instantiated character
// is skipped and not counted.
void EventingScript::BringCharacters(LevelServices* gpm) {
    for (auto& s : eventing.activateSideKicks) {
        if (!s || !s->staticSideKick.sideKickGO) continue;
        s->staticSideKick.sideKickGO->SetActive(true);
        if (gpm) gpm->activeSideKicks += 1;
    }
    for (auto& s : eventing.activateZombies) {
        if (!s || !s->staticZombie.zombieGO) continue;
        s->staticZombie.zombieGO->SetActive(true);
        if (gpm) gpm->activeZombies += 1;
    }
    for (auto& s : eventing.activateEnemies) {
        if (!s || !s->staticEnemy.enemyGO) continue;
        s->staticEnemy.enemyGO->SetActive(true);
        if (gpm) gpm->activeEnemies += 1;
    }
}

// The steps for the stage come before the early return, so they run even without a player; those
// after it need one.
void EventingScript::PlayerSteps(LevelServices* gpm, PlayerState* player) {
    if (eventing.stopPlayer) {
        if (player) player->stopCharacter = true;
        if (gpm)
            for (auto& sk : gpm->_allSideKicks)
                if (sk) sk->FireLockAfterPlayerStop();
        if (player) player->FireLockAfterPlayerStop();
    }
    if (eventing.goToPainting && gpm && gpm->_levelManager && gpm->_levelManager->_levelType == LevelType::Color)
        GoToPainting(*gpm, player);
    // Only starts a routine that waits half a second, so the remaining steps of this run finish
    // before the stage ends.
    if (eventing.endStage && gpm) gpm->StageEndNewAfterTime();
    if (!player) return;
    // A shock is a hit of nothing: the player takes no damage.
    if (eventing.shockPlayer) player->GetHit(0, Vec3(0, 0, 0), false, false, false, false, 0);
    if (eventing.crouchPlayer) player->CrouchPlayer();
    if (eventing.standPlayer) player->UnCrouchPlayer();
    if (eventing.enterFPSMode) player->FPSModeEnter();
    if (eventing.exitFPSMode) player->FPSModeExit();
}

// Works in two passes over the painters. All of them leave the follower chain first, and the
// player's chain is cut, before any painter is told to look for something to paint.
void EventingScript::GoToPainting(LevelServices& gpm, PlayerState* player) {
    for (auto& p : gpm._allPainters)
        if (p) p->followLikeSnake = false;
    if (player) {
        auto& parts = player->followerBodyParts;
        // An empty reference is dropped before its name is read; the order of the two tests
        // prevents a null access.
        parts.erase(std::remove_if(parts.begin(), parts.end(),
                                   [](const Ref<Transform>& t) { return !t || t->object().name() != kKeptFollowerName; }),
                    parts.end());
        player->followSystemActive = false;
    }
    // Call reports false when the painter has no such operation, and Waiting then logs that once.
    for (auto& p : gpm._allPainters)
        if (p && !p->Call("SawSomething")) Waiting("PainterController.SawSomething");
}

void EventingScript::SlowMotion(LevelServices* gpm) {
    CamSlowMotionDelay* slow = gpm ? gpm->_camSlowMotionDelay.get() : nullptr;
    if (eventing.slowMotionEffect > 0) {
        if (gpm && gpm->_makeNoise) {
            gpm->_makeNoise->PlaySFX(kSlowMotionSfxA);
            gpm->_makeNoise->PlaySFX(kSlowMotionSfxB);
        }
        if (slow) slow->SlowMotionEffect(eventing.slowMotionEffect);
    }
    if (eventing.thereInNoiseFalse && gpm) gpm->_thereIsNoise = false;
    // Comes after the start, so a record with both a length and the end flag starts slow motion
    // and ends it in the same run.
    if (eventing.endSlowMotionEffect && slow) slow->EndMotionEffect();
}

// Runs last, so a cut scene beside the script sets the player and camera after the record's own
// steps have acted on them.
void EventingScript::OwnObjectEffects() {
    Object& self = object();
    if (auto* shake = self.GetComponent<ShakeCamera>()) shake->ShakeCamMyValue();
    if (auto* vibrate = self.GetComponent<Vibrate>()) vibrate->VibrateMyHapticType();
    // The sound component is found by its operation: whatever offers PlayMySound plays.
    if (Component* sound = WithOp(self, "PlayMySound")) sound->Call("PlayMySound");
    if (auto* cut = self.GetComponent<CutSceneScript>()) cut->CutSceneProc();
}

void EventingScript::CheckStageEnd() {
    if (LevelServices* gpm = Manager()) gpm->CheckStageEnd(SpawnEnemyType::none, false);
}

void EventingScript::Waiting(const char* what) {
    // Compares text, not pointers, so a repeated message is recognised wherever its literal
    // stands. The list belongs to this script; another script logs the same gap again.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.emplace_back(what);
    log::Warn(std::string("EventingScript: ") + what + " is not there yet; the step does nothing");
}

void EventingScript::Describe(TypeBuilder<EventingScript>& t) {
    t.Field("eventing", &EventingScript::eventing);
    t.Field("gamePlayManager", &EventingScript::gamePlayManager);
    // Operations are found by these strings, so renaming one breaks callers by name without a
    // compile error.
    t.Op("ExecuteEvents", &EventingScript::ExecuteEvents);
    t.Op("CheckStageEnd", &EventingScript::CheckStageEnd);
}

}  // namespace sw
