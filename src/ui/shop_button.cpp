/*
 * Ties one shop button to one item, either a stat or the shown character. It keeps no state of the
 * purchase: Stat, StatFree, Available and Price read the record and configuration through menuUI
 * on each call, and OnUpdate redraws from them every frame. Buy settles the price with coinUI
 * first and then runs the matching MenuUI operation, which spends nothing itself.
 */
#include "ui/shop_button.h"

#include <algorithm>
#include <string>

#include "core/global_vars.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "player/skin_change.h"
#include "ui/coin_ui.h"
#include "ui/menu_ui.h"

namespace sw {

namespace {

// The record is reached through the menu's references, so it is null while any link of that chain
// is missing.
GameDatas* RecordOf(const Ref<MenuUI>& menu) {
    return menu && menu->globalVars ? menu->globalVars->gameData.get() : nullptr;
}

}  // namespace

// Points straight into the live record, so a step made by MenuUI shows on the next read. Null
// means no record, or the Character item, which has no stat.
float* ShopButton::Stat() const {
    GameDatas* d = RecordOf(menuUI);
    if (!d) return nullptr;
    switch (item) {
        case ShopItem::Speed: return &d->speedProgress;
        case ShopItem::Stamina: return &d->staminaProgress;
        case ShopItem::Accuracy: return &d->accuracyProgress;
        case ShopItem::Armor: return &d->armorProgress;
        case ShopItem::Character: break;
    }
    return nullptr;
}

// Asks about the character on show, so the answer can change as the player pages skins. An unknown
// character counts as not free.
bool ShopButton::StatFree() const {
    const characterInfos* c = menuUI ? menuUI->ShownCharacterInfo() : nullptr;
    if (!c) return false;
    switch (item) {
        case ShopItem::Speed: return c->speedFree;
        case ShopItem::Stamina: return c->staminaFree;
        case ShopItem::Accuracy: return c->accuracyFree;
        case ShopItem::Armor: return c->armorFree;
        case ShopItem::Character: break;
    }
    return false;
}

bool ShopButton::Available() const {
    // A character is for sale only while locked; a stat stays available even when full, and Price
    // then gives 0.
    if (item == ShopItem::Character) return menuUI && !menuUI->ShownCharacterUnlocked();
    return Stat() != nullptr;
}

int ShopButton::Price() const {
    if (!menuUI || !menuUI->globalVars || !menuUI->globalVars->gameConfig) return 0;
    const DynamicConfig& c = menuUI->globalVars->gameConfig->dynamicConfig;
    if (item == ShopItem::Character) {
        const characterInfos* info = menuUI->ShownCharacterInfo();
        // Prices an unlocked or unknown character at 0; Available is what keeps Buy from going on
        // with an unlocked one.
        return info && Available() ? info->price : 0;
    }
    const float* s = Stat();
    // Full and free stats both cost 0; OnUpdate tells them apart by asking StatFree again.
    if (!s || *s >= 1.0f || StatFree()) return 0;
    switch (item) {
        case ShopItem::Speed: return c.speedCoinCount;
        case ShopItem::Stamina: return c.staminaCoinCount;
        case ShopItem::Accuracy: return c.accuracyCoinCount;
        case ShopItem::Armor: return c.armorCoinCount;
        case ShopItem::Character: break;
    }
    return 0;
}

void ShopButton::Buy() {
    if (!menuUI || !coinUI || !Available()) return;
    // This must come before the switch below, since the operations there grant the item without
    // any check of the balance.
    if (!coinUI->CheckWeHaveEnoughCoin(Price())) {
        if (button)
            if (auto* anim = button->GetComponent<Animator>()) anim->SetTrigger("Shake");
        return;
    }
    Object* pressed = button.get();
    switch (item) {
        case ShopItem::Speed: menuUI->BoostSpeed(pressed); break;
        case ShopItem::Stamina: menuUI->BoostStamina(pressed); break;
        case ShopItem::Accuracy: menuUI->BoostAccuracy(pressed); break;
        case ShopItem::Armor: menuUI->FixArmor(pressed); break;
        case ShopItem::Character: menuUI->UnlockCharacterBtn(); break;
    }
}

void ShopButton::OnUpdate() {
    if (const float* s = Stat(); s && fill) fill->fillAmount = std::min(*s, 1.0f);
    if (item == ShopItem::Character) {
        // For a character, being available means being locked, so the button disappears once it is
        // unlocked.
        const bool locked = Available();
        if (button && button->activeSelf() != locked) button->SetActive(locked);
        if (stateText) stateText->text = locked ? "Locked" : "Unlocked";
        const SkinChange* skins = menuUI ? menuUI->skinChange.get() : nullptr;
        // The index is checked against the showcase's own skin list; out of range, the old name
        // stays.
        if (nameText && skins && skins->skinInd >= 0 && skins->skinInd < static_cast<int>(skins->CharacterSkins.size()))
            nameText->text = skins->CharacterSkins[skins->skinInd].name;
    }
    if (priceText) {
        const int price = Price();
        std::string text = std::to_string(price);
        // A stat that is both free and full reads "FREE", because the free flag is asked first. A
        // character at 0 keeps the plain number.
        if (item != ShopItem::Character && price == 0) text = StatFree() ? "FREE" : "FULL";
        // Assigned only on a change, since this runs every frame.
        if (priceText->text != text) priceText->text = std::move(text);
    }
}

void ShopButton::Describe(TypeBuilder<ShopButton>& t) {
    t.Field("item", &ShopButton::item);
    t.Field("menuUI", &ShopButton::menuUI);
    t.Field("coinUI", &ShopButton::coinUI);
    t.Field("button", &ShopButton::button);
    t.Field("fill", &ShopButton::fill);
    t.Field("priceText", &ShopButton::priceText);
    t.Field("nameText", &ShopButton::nameText);
    t.Field("stateText", &ShopButton::stateText);
    t.Op("Buy", &ShopButton::Buy);
}

}  // namespace sw
