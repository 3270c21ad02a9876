#pragma once
// The dress of one kind of armed character: hair and beard alternatives and the armour pieces
// worn by the armour count (shoulder 1, knee 2, wrist 3, thigh 4, head 5). Dressing and
// breaking are here so that the enemy's and the sidekick's skins share them.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"
#include "core/character_skin.h"

namespace sw {

class MeshAsset;
class Object;
class Random;
class Transform;

struct EnemySkinTypeSetup {
    std::vector<Ref<Object>> skins;  // not used
    Ref<Transform> hairsHolder;
    Ref<Transform> beardsHolders;
    ArmourObj shoulderArmour;
    ArmourObj kneeArmour;
    ArmourObj wristArmour;
    ArmourObj thighArmour;
    std::vector<ArmourObj> headArmours;

    // Shows one random child of each holder and the armour worn at armourCount; returns the
    // head armour chosen (-1 without).
    int Dress(int armourCount, Random& random) const;
    // Drops the pieces that fall when the count goes from its old value to c (c may be < 0).
    void Break(int c, int headArmourInd, Random& random) const;

    static void Describe(TypeBuilder<EnemySkinTypeSetup>& t);
};

// The sidekick's dress: the same fields.
struct SideKickSkinTypeSetup : EnemySkinTypeSetup {
    static void Describe(TypeBuilder<SideKickSkinTypeSetup>& t);
};

}  // namespace sw
