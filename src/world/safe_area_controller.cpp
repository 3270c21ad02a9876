/*
 * Counts zombies that enter the area and shows the number. Entry alone is not enough: the zombie's
 * own ReachSafeArea has to accept it, and a refusal leaves count and label untouched.
 */
#include "world/safe_area_controller.h"

#include <string>

#include "play/level_services.h"
#include "play/zombie_target.h"
#include "platform/physics/collider.h"
#include "platform/render/text_label_3d.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void SafeAreaController::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    // Blank, not "0", until the first zombie is counted.
    if (worldLabel) worldLabel->ClearText();
}

void SafeAreaController::OnTriggerEnter(Collider& other) {
    Object& o = other.object();
    if (!o.CompareTag("Zombie")) return;
    auto* zombie = o.GetComponent<ZombieTarget>();
    // The tagged collider may sit on a part below the object that carries ZombieTarget.
    if (!zombie) zombie = o.GetComponentInParent<ZombieTarget>();
    if (!zombie || !zombie->ReachSafeArea()) return;
    escapedCount += 1;
    if (worldLabel) worldLabel->SetText(std::to_string(escapedCount));
}

void SafeAreaController::Describe(TypeBuilder<SafeAreaController>& t) {
    t.Field("_gamePlayManager", &SafeAreaController::_gamePlayManager);
    t.Field("worldLabel", &SafeAreaController::worldLabel);
    t.Field("escapedCount", &SafeAreaController::escapedCount);
}

}  // namespace sw
