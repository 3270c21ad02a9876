/*
 * Steers a marble at the player through its rigid body. A trigger stay by the player sets the flag
 * that OnUpdate waits for, and from then on the body's velocity is overwritten frame by frame, so
 * the marble follows a moving player.
 */
#include "world/marble_magnet.h"

#include <algorithm>

#include "play/level_services.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"

namespace sw {

void MarbleMagnet::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    if (!rb) rb = object().GetComponent<Rigidbody>();
}

void MarbleMagnet::OnTriggerStay(Collider& other) {
    if (other.object().CompareTag("Player")) isAvailableFormagnet = true;
}

void MarbleMagnet::OnUpdate() {
    if (!isAvailableFormagnet || !rb || !_gamePlayManager || !_gamePlayManager->_playerController) return;
    const Vec3 to = _gamePlayManager->_playerController->transform().position() - transform().position();
    const float d = math::Length(to);
    // Too close to divide by d; the velocity set earlier stays.
    if (d < 1e-4f) return;
    // The speed is a steady 10 m/s beyond 2 m and 20 / d nearer in: 4 m gives 10 m/s, 1 m gives 20
    // m/s.
    rb->SetVelocity(to / d * 2.0f * std::max(10.0f / d, 5.0f));
}

void MarbleMagnet::Describe(TypeBuilder<MarbleMagnet>& t) {
    t.Field("marbleWeight", &MarbleMagnet::marbleWeight);
    t.Field("phType", &MarbleMagnet::phType);
    t.Field("rb", &MarbleMagnet::rb);
    t.Field("isAvailableFormagnet", &MarbleMagnet::isAvailableFormagnet);
    t.Field("_gamePlayManager", &MarbleMagnet::_gamePlayManager);
}

}  // namespace sw
