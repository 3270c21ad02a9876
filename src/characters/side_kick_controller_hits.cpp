// The sidekick's contact with zombies and obstacles, and its part of hits and deaths: its
// blood and voices, and its place in the level's lists.
#include "characters/side_kick_controller.h"
#include "characters/zombie_controller.h"
#include "feedback/side_kick_voices.h"
#include "play/level_services.h"
#include "play/player_state.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace sw {

// Contact counts only between joining and death: an idle sidekick still waiting in the stage can
// be walked through without loss.
void SideKickController::OnTriggerEnter(Collider& other) {
    if (_sideKickState == SideKickState::Idle || _sideKickState == SideKickState::Dead) return;
    Object& o = other.object();
    if (o.CompareTag("Zombie")) {
        // The capsule goes off before the zombie is resolved, so it is off even when the touched
        // object carries no ZombieController and nobody dies.
        if (zombieColliderGO)
            if (auto* c = zombieColliderGO->GetComponent<CapsuleCollider>()) c->SetEnabled(false);
        if (auto* z = o.GetComponent<ZombieController>()) {
            z->DieWithPainter();
            DeadWithZombie();
        }
    } else if (o.CompareTag("Obstacle")) {
        DeadWithZombie();
    }
}

// The state check lets a second contact after death pass without effect. followerSideKicks holds
// transforms, not controllers, so the entry is looked up by this object's transform.
void SideKickController::DeadWithZombie() {
    if (_sideKickState == SideKickState::Dead) return;
    ShowSkin(false, false, true);
    Release();
    if (PlayerState* p = Player()) RemoveFrom(p->followerSideKicks, &transform());
}

CastVoices* SideKickController::OwnVoices() const {
    return _gamePlayManager ? _gamePlayManager->_SideKickVoices.get() : nullptr;
}

Object* SideKickController::BloodFX() const {
    return _gamePlayManager ? _gamePlayManager->_sideKickBloodFX.get() : nullptr;
}

// The target list is emptied even without a level; only the shared lists need one.
void SideKickController::LeaveRoster(LevelServices* level) {
    _enemies.clear();
    if (!level) return;
    RemoveFrom(level->_allSideKicks, this);
    if (PlayerState* p = Player()) RemoveFrom(p->_sideKicks, this);
}

// Every death lowers the active count, but only sidekicks marked as spawned raise the killed
// count.
void SideKickController::CountDeath(LevelServices& level) {
    level.activeSideKicks -= 1;
    if (_spawnedSideKick) level.spawnedSideKickKilledCount += 1;
}

}  // namespace sw
