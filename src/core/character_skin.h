#pragma once
// The authored looks of a character: per skin a body mesh, accessories and up to five armour
// levels, each a set of pieces and the bare parts they hide.

#include <string>
#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/mesh_asset.h"
#include "platform/scene/ref.h"

namespace sw {

class Object;

struct ArmourObj {
    std::string name;
    std::vector<Ref<Object>> armours;       // pieces of one armour level
    std::vector<Ref<Object>> willHideObjs;  // hidden while this level is worn

    static void Describe(TypeBuilder<ArmourObj>& t);
};

struct CharacterSkin {
    std::string name;
    AssetRef<MeshAsset> skin;
    std::vector<Ref<Object>> accessories;
    std::vector<ArmourObj> armours;

    static void Describe(TypeBuilder<CharacterSkin>& t);
};

}  // namespace sw
