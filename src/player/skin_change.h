#pragma once
// Dresses a character: the chosen skin's body mesh and accessories, and as many armour levels
// as the armour upgrade allows (five levels for an upgrade of 0 to 1 in steps of 0.2). It sits
// on the player character in the level and on the showcase character of the main menu, where
// the skins are paged and armour is bought.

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
    int characterUnlocksId = 0;  // not used

    // Finds GlobalVars and the menu, takes the player record's skin index and puts that skin on.
    void Setup();
    // Steps the skin index by ind (−1 or 1) with wrap-around and puts that skin on.
    void ChangeCharacterSkinBtn(int ind);
    // Puts the current skin on: its mesh, its accessories and its worn armour; the other
    // skins' pieces are taken off. Shows the menu's play button.
    void ChangeCharacterSkin();
    // Shows the armour levels the upgrade allows and hides the others; newly shown pieces
    // blink when animate is set (after a purchase).
    void UpdateArmours(bool animate);
    // Lowers the armour upgrade by value (not below 0) and knocks the lost levels' pieces
    // off as free bodies.
    void BreakArmour(float value);

    // Returns how many armour levels the upgrade allows [0..5].
    int WornArmourLevels() const;

    static void Describe(TypeBuilder<SkinChange>& t);
};

}  // namespace sw
