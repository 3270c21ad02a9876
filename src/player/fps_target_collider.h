#pragma once
// A hit zone of a character for first-person aiming: which zombie or enemy it belongs to and
// which body part it is. Authored on the characters' aim zones; nothing reads it in play.

#include "core/player_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EnemyController;
class ZombieController;

class FPSTargetCollider : public Component {
public:
    Ref<ZombieController> zombieController;
    Ref<EnemyController> enemyController;
    TargetBodyPart bodyPart = TargetBodyPart::Body;

    static void Describe(TypeBuilder<FPSTargetCollider>& t);
};

}  // namespace sw
