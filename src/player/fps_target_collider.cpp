/*
 * Registers a hit zone's two possible owners and its body part by name; the controller headers
 * complete the types the references point to.
 */
#include "player/fps_target_collider.h"

#include "characters/enemy_controller.h"
#include "characters/zombie_controller.h"

namespace sw {

void FPSTargetCollider::Describe(TypeBuilder<FPSTargetCollider>& t) {
    t.Field("zombieController", &FPSTargetCollider::zombieController);
    t.Field("enemyController", &FPSTargetCollider::enemyController);
    t.Field("bodyPart", &FPSTargetCollider::bodyPart);
}

}  // namespace sw
