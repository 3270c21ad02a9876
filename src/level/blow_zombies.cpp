#include "level/blow_zombies.h"

#include "characters/zombie_controller.h"
#include "level/static_zombie_setup.h"
#include "platform/scene/object.h"

namespace sw {

void BlowZombies::BlowThem() {
    for (auto& o : staticZombieSetup) {
        auto* setup = o ? o->GetComponent<StaticZombieSetup>() : nullptr;
        Object* zombie = setup ? setup->staticZombie.zombieGO.get() : nullptr;
        // The template keeps the controller on its child "Body"; the record holds the root.
        if (auto* zc = zombie ? zombie->GetComponentInChildren<ZombieController>(true) : nullptr) zc->Blow(false);
    }
}

void BlowZombies::Describe(TypeBuilder<BlowZombies>& t) {
    t.Field("staticZombieSetup", &BlowZombies::staticZombieSetup);
    t.Op("BlowThem", &BlowZombies::BlowThem);
}

}  // namespace sw
