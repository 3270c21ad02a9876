/*
 * Dresses an enemy from the setup of its kind and strips armour as hits come in. Setup must run
 * before BreakArmour, because it draws the head armour and stores its index, which the later break
 * needs.
 */
#include "characters/enemy_skin.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

const EnemySkinTypeSetup& EnemySkin::Chosen() const {
    switch (enemySkinType) {
        case EnemySkinType::Hazmat: return hazmatSkinSetup;
        case EnemySkinType::Soldier: return soldierSkinSetup;
        case EnemySkinType::Expert: return expertSkinSetup;
        default: return looterSkinSetup;
    }
}

void EnemySkin::Setup() {
    // Dress shows the worn armour but does not hide the rest, so everything has to be hidden
    // first.
    for (auto& o : allAccessories)
        if (o) o->SetActive(false);
    headArmourInd = Chosen().Dress(armourCount, world().random());
}

// With 5 pieces and a value of 1, c is 4 and only the head armour falls. With 3 and 5, c is -2,
// the stored count is 0 and no piece stays on.
void EnemySkin::BreakArmour(int value) {
    const int c = armourCount - value;
    armourCount = std::max(c, 0);
    Chosen().Break(c, headArmourInd, world().random());
}

void EnemySkin::Describe(TypeBuilder<EnemySkin>& t) {
    t.Field("skinnedMeshRenderer", &EnemySkin::skinnedMeshRenderer);
    t.Field("enemySkinType", &EnemySkin::enemySkinType);
    t.Field("armourCount", &EnemySkin::armourCount);
    t.Field("looterSkinSetup", &EnemySkin::looterSkinSetup);
    t.Field("hazmatSkinSetup", &EnemySkin::hazmatSkinSetup);
    t.Field("soldierSkinSetup", &EnemySkin::soldierSkinSetup);
    t.Field("expertSkinSetup", &EnemySkin::expertSkinSetup);
    t.Field("allAccessories", &EnemySkin::allAccessories);
    t.Field("headArmourInd", &EnemySkin::headArmourInd);
    t.Op("Setup", &EnemySkin::Setup);
    t.Op("BreakArmour", &EnemySkin::BreakArmour);
}

}  // namespace sw
