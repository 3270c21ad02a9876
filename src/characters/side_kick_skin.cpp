/*
 * Dresses a sidekick and strips its armour as hits land. Setup hides every accessory before
 * dressing and stores the head piece index, which BreakArmour later hands on so that the right
 * piece comes off.
 */
#include "characters/side_kick_skin.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void SideKickSkin::Setup() {
    for (auto& o : allAccessories)
        if (o) o->SetActive(false);
    headArmourInd = Chosen().Dress(armourCount, world().random());
}

void SideKickSkin::BreakArmour(int value) {
    // The stored count stops at 0, but Break receives the raw difference: with 2 pieces and a
    // value of 3, armourCount becomes 0 and c is -1.
    const int c = armourCount - value;
    armourCount = std::max(c, 0);
    Chosen().Break(c, headArmourInd, world().random());
}

void SideKickSkin::Describe(TypeBuilder<SideKickSkin>& t) {
    t.Field("skinnedMeshRenderer", &SideKickSkin::skinnedMeshRenderer);
    t.Field("sideKickSkinType", &SideKickSkin::sideKickSkinType);
    t.Field("armourCount", &SideKickSkin::armourCount);
    t.Field("standartSkinSetup", &SideKickSkin::standartSkinSetup);
    t.Field("hazmatSkinSetup", &SideKickSkin::hazmatSkinSetup);
    t.Field("soldierSkinSetup", &SideKickSkin::soldierSkinSetup);
    t.Field("expertSkinSetup", &SideKickSkin::expertSkinSetup);
    t.Field("allAccessories", &SideKickSkin::allAccessories);
    t.Field("headArmourInd", &SideKickSkin::headArmourInd);
    t.Op("Setup", &SideKickSkin::Setup);
    t.Op("BreakArmour", &SideKickSkin::BreakArmour);
}

}  // namespace sw
