/*
 * Acts only on objects tagged "Player" that carry a PlayerController; PlayerSmash itself ignores a
 * repeated contact after death.
 */
#include "player/kill_player.h"

#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "player/player_controller.h"

namespace sw {

void KillPlayer::OnTriggerEnter(Collider& other) {
    Object& o = other.object();
    if (!o.CompareTag("Player")) return;
    if (auto* player = o.GetComponent<PlayerController>()) player->PlayerSmash();
}

}  // namespace sw
