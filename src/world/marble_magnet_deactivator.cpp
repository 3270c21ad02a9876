/*
 * Takes marbles out of play by setting their objects inactive, without destroying them, while they
 * are in this trigger volume.
 */
#include "world/marble_magnet_deactivator.h"

#include "play/level_services.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void MarbleMagnetDeactivator::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
}

void MarbleMagnetDeactivator::OnTriggerStay(Collider& other) {
    // Reacting to a stay and not just to entry means a marble reactivated inside the volume is
    // switched off again.
    if (other.object().CompareTag("Marble")) other.object().SetActive(false);
}

void MarbleMagnetDeactivator::Describe(TypeBuilder<MarbleMagnetDeactivator>& t) {
    t.Field("_gamePlayManager", &MarbleMagnetDeactivator::_gamePlayManager);
}

}  // namespace sw
