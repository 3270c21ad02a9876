/*
 * Dresses the character from the skin list and the armour progress in the game data. Setup picks
 * the skin index and paging steps it; both end in ChangeCharacterSkin, which hides the pieces of
 * all skins before showing the chosen one and leaves its armour to UpdateArmours. WornArmourLevels
 * turns the progress into a level count, which UpdateArmours uses to show pieces and BreakArmour
 * to throw them off. Armour progress lives in the shared game data, so BreakArmour's change is
 * seen by everything that reads it.
 */
#include "player/skin_change.h"

#include <algorithm>
#include <cmath>

#include "core/global_vars.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

constexpr int kArmourLevels = 5;  // one level per 0.2 of the armour upgrade

// Empty slots in the skin lists are skipped.
void ShowPiece(const Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void SkinChange::Setup() {
    if (!globalVars) globalVars = world().FindObjectOfType<GlobalVars>();
    // The index is only read from the record; paging changes skinInd and does not write it back.
    if (globalVars && globalVars->gameData) skinInd = globalVars->gameData->characterSkinId;
    // A menu that is not active counts as none, so ChangeCharacterSkin then skips the play button.
    if (globalVars && globalVars->menuUI && globalVars->menuUI->activeInHierarchy()) menuUi = globalVars->menuUI;
    else menuUi = {};
    // A skin index out of the list (a record of a game with more skins) falls back to the first.
    if (skinInd < 0 || skinInd >= static_cast<int>(CharacterSkins.size())) skinInd = 0;
    ChangeCharacterSkin();
}

// Wraps to the ends: with 4 skins, 3 + 1 gives 0 and 0 - 1 gives 3. With an empty list the index
// ends at 0.
void SkinChange::ChangeCharacterSkinBtn(int ind) {
    const int last = static_cast<int>(CharacterSkins.size()) - 1;
    skinInd += ind;
    if (skinInd < 0) skinInd = std::max(last, 0);
    if (skinInd > last) skinInd = 0;
    ChangeCharacterSkin();
}

void SkinChange::ChangeCharacterSkin() {
    // Everything is hidden before anything is shown, so an object shared between skins ends up as
    // the chosen skin needs it.
    for (CharacterSkin& skin : CharacterSkins) {
        for (auto& accessory : skin.accessories) ShowPiece(accessory, false);
        for (ArmourObj& level : skin.armours) {
            for (auto& piece : level.armours) ShowPiece(piece, false);
            for (auto& hidden : level.willHideObjs) ShowPiece(hidden, false);
        }
    }
    if (!CharacterSkins.empty() && skinInd >= 0 && skinInd < static_cast<int>(CharacterSkins.size())) {
        CharacterSkin& skin = CharacterSkins[skinInd];
        // A skin without a mesh keeps the one already on the renderer.
        if (skinnedMeshRenderer && skin.skin) skinnedMeshRenderer->SetSharedMesh(skin.skin);
        for (auto& accessory : skin.accessories) ShowPiece(accessory, true);
        // All pieces were just switched off and would count as newly shown, so animating here
        // would make the whole armour blink.
        UpdateArmours(false);
    }
    // The menu's play button; the menu sits above the player in the layers, so it is asked by name.
    if (menuUi)
        for (const auto& c : menuUi->components()) c->Call("ShowPlayButton");
}

// Only full steps count: 0.5 gives 2.5 and so 2 levels, while 1.3 gives 6 and is held at 5.
// Without game data the answer is 0.
int SkinChange::WornArmourLevels() const {
    if (!globalVars || !globalVars->gameData) return 0;
    const float progress = std::max(globalVars->gameData->armorProgress, 0.0f);
    return std::clamp(static_cast<int>(std::floor(progress * kArmourLevels)), 0, kArmourLevels);
}

// With 2 levels worn, indices 0 and 1 are shown and the rest hidden. Levels run in order, so the
// last one listing an object in willHideObjs decides whether it is visible.
void SkinChange::UpdateArmours(bool animate) {
    if (skinInd < 0 || skinInd >= static_cast<int>(CharacterSkins.size())) return;
    const int worn = WornArmourLevels();
    auto& levels = CharacterSkins[skinInd].armours;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        ArmourObj& level = levels[i];
        if (i < worn) {
            for (auto& piece : level.armours) {
                // Pieces already on are left alone, so only new ones blink.
                if (!piece || piece->activeSelf()) continue;
                // The animator sits on the piece's parent; without one the piece simply appears.
                if (animate)
                    if (Transform* parent = piece->transform().parent())
                        if (auto* blink = parent->object().GetComponent<Animator>()) blink->SetTrigger("Blink");
                piece->SetActive(true);
            }
            for (auto& hidden : level.willHideObjs) ShowPiece(hidden, false);
        } else {
            for (auto& piece : level.armours) ShowPiece(piece, false);
            for (auto& hidden : level.willHideObjs) ShowPiece(hidden, true);
        }
    }
}

void SkinChange::BreakArmour(float value) {
    if (!globalVars || !globalVars->gameData) return;
    float& progress = globalVars->gameData->armorProgress;
    progress = std::max(progress - value, 0.0f);
    if (skinInd < 0 || skinInd >= static_cast<int>(CharacterSkins.size())) return;
    // Counted after the loss: 0.9 less 0.25 leaves 0.65, which is 3 levels, so the loop starts at
    // index 3.
    const int worn = WornArmourLevels();
    Random& random = world().random();
    auto& levels = CharacterSkins[skinInd].armours;
    for (int i = worn; i < static_cast<int>(levels.size()); ++i) {
        for (auto& piece : levels[i].armours) {
            // A piece without a parent has already been knocked off, so a later hit does not throw
            // it again.
            if (!piece || !piece->transform().parent()) continue;
            piece->transform().SetParent(nullptr, true);
            Rigidbody* body = piece->GetComponent<Rigidbody>();
            // An existing body is reused, and the settings below are written either way so that it
            // falls freely.
            if (!body) body = piece->AddComponent<Rigidbody>();
            body->drag = 0.75f;
            body->angularDrag = 1.0f;
            body->useGravity = true;
            body->isKinematic = false;
            body->SetVelocity({random.Range(-2.0f, 2.0f), static_cast<float>(random.Range(3, 7)), random.Range(-2.0f, 2.0f)});
            // Worn, a piece only overlaps (it must not shove its wearer); knocked off, it lands.
            for (Collider* shape : piece->GetComponents<Collider>()) shape->isTrigger = false;
            body->SetAngularVelocity({static_cast<float>(random.Range(-40, 40)), static_cast<float>(random.Range(-40, 40)),
                                      static_cast<float>(random.Range(-40, 40))});
        }
        for (auto& hidden : levels[i].willHideObjs) ShowPiece(hidden, true);
    }
}

void SkinChange::Describe(TypeBuilder<SkinChange>& t) {
    t.Field("skinnedMeshRenderer", &SkinChange::skinnedMeshRenderer);
    t.Field("CharacterSkins", &SkinChange::CharacterSkins);
    t.Field("globalVars", &SkinChange::globalVars);
    t.Field("menuUi", &SkinChange::menuUi);
    t.Field("skinInd", &SkinChange::skinInd);
    t.Field("characterUnlocksId", &SkinChange::characterUnlocksId);
    t.Op("Setup", &SkinChange::Setup);
    t.Op("ChangeCharacterSkinBtn", &SkinChange::ChangeCharacterSkinBtn);
    t.Op("ChangeCharacterSkin", &SkinChange::ChangeCharacterSkin);
    t.Op("UpdateArmours", &SkinChange::UpdateArmours);
    t.Op("BreakArmour", &SkinChange::BreakArmour);
}

}  // namespace sw
