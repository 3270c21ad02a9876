#include "weapons/grenade.h"

#include "level/game_play_manager.h"
#include "platform/log/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace sw {

void Grenade::OnCreated() {
    _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    _myTransform = &transform();
    _rigidbody = object().GetComponent<Rigidbody>();
    _collider = object().GetComponent<CapsuleCollider>();
}

void Grenade::Launch() {
    if (!warned_) log::Warn("Grenade.Launch: grenade throws are not built yet");
    warned_ = true;
}

void Grenade::Describe(TypeBuilder<Grenade>& t) {
    t.Field("_targetDistance", &Grenade::_targetDistance);
    t.Field("_throwHeigh", &Grenade::_throwHeigh);
    t.Field("_direction", &Grenade::_direction);
    t.Field("_gravity", &Grenade::_gravity);
    t.Field("_explosion", &Grenade::_explosion);
    t.Op("Launch", &Grenade::Launch);
}

}  // namespace sw
