#pragma once
// EnemySkin: dresses an armed enemy by its kind (looter, hazmat, soldier, expert): one hair and
// one beard of the kind's alternatives, and the armour pieces its armour count buys. Hits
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

class EnemySkin : public Component {
public:
    Ref<MeshRenderer> skinnedMeshRenderer;
    EnemySkinType enemySkinType = EnemySkinType::Looter;
    int armourCount = 0;  // armour pieces worn, 0..5
    EnemySkinTypeSetup looterSkinSetup;
    EnemySkinTypeSetup hazmatSkinSetup;
    EnemySkinTypeSetup soldierSkinSetup;
    EnemySkinTypeSetup expertSkinSetup;
    std::vector<Ref<Object>> allAccessories;
    int headArmourInd = -1;

    // Hides every accessory, then shows the kind's hair, beard and the armour worn.
    void Setup();
    // Lowers the armour count by value (never below 0) and drops the pieces that fall.
    void BreakArmour(int value);
    // The setup of the current kind (any unknown kind dresses as a looter).
    const EnemySkinTypeSetup& Chosen() const;

    static void Describe(TypeBuilder<EnemySkin>& t);
};

}  // namespace sw
