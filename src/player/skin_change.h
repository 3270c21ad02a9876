#pragma once
// Dresses a character: the chosen skin's body mesh and accessories, and as many armour levels
// as the armour upgrade allows. (Being built: Setup takes the chosen skin index; putting the
// skins on comes with the skins and armour.)

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "core/character_skin.h"

namespace sw {

class GlobalVars;
class SkinnedMeshRenderer;

class SkinChange : public Component {
public:
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    std::vector<CharacterSkin> CharacterSkins;
    Ref<GlobalVars> globalVars;
    Ref<Object> menuUi;  // the main menu's object, when the scene has one
    int skinInd = 0;
    int characterUnlocksId = 0;

    // Finds GlobalVars and takes the player record's skin index.
    void Setup();

    static void Describe(TypeBuilder<SkinChange>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
