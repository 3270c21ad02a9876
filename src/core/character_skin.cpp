/*
 * Binds the members of the two skin records to their reflection names; CharacterSkin holds a list
 * of ArmourObj, so its armours field nests the first record's description.
 */
#include "core/character_skin.h"

#include "platform/scene/object.h"

namespace sw {

void ArmourObj::Describe(TypeBuilder<ArmourObj>& t) {
    t.Field("name", &ArmourObj::name);
    t.Field("armours", &ArmourObj::armours);
    t.Field("willHideObjs", &ArmourObj::willHideObjs);
}

void CharacterSkin::Describe(TypeBuilder<CharacterSkin>& t) {
    t.Field("name", &CharacterSkin::name);
    t.Field("skin", &CharacterSkin::skin);
    t.Field("accessories", &CharacterSkin::accessories);
    t.Field("armours", &CharacterSkin::armours);
}

}  // namespace sw
