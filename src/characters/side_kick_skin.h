#pragma once
// SideKickSkin: dresses a sidekick from its standard setup: one hair and
// one beard of the alternatives, and the armour pieces its armour count buys. Hits
// break the pieces off, in order, as the count falls.

#include <vector>

#include "core/character_enums.h"
#include "characters/enemy_skin_type_setup.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class MeshRenderer;
class Object;

class SideKickSkin : public Component {
public:
    Ref<MeshRenderer> skinnedMeshRenderer;
    SideKickSkinType sideKickSkinType = SideKickSkinType::StandartSideKick;  // not read
    int armourCount = 0;  // armour pieces worn, 0..5
    SideKickSkinTypeSetup standartSkinSetup;
    SideKickSkinTypeSetup hazmatSkinSetup;  // not read
    SideKickSkinTypeSetup soldierSkinSetup;  // not read
    SideKickSkinTypeSetup expertSkinSetup;  // not read
    std::vector<Ref<Object>> allAccessories;
    int headArmourInd = -1;

    // Hides every accessory, then shows the kind's hair, beard and the armour worn.
    void Setup();
    // Lowers the armour count by value (never below 0) and drops the pieces that fall.
    void BreakArmour(int value);
    // The setup of the current kind (always the standard one).
    const EnemySkinTypeSetup& Chosen() const { return standartSkinSetup; }

    static void Describe(TypeBuilder<SideKickSkin>& t);
};

}  // namespace sw
