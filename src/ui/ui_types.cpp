/*
 * Enters the interface's component classes and one enum in the type registry, each under a text
 * name. The work is a single pass of calls with no state of its own. Each class is a template
 * argument, so its full header is included above; a new component needs both its include and its
 * entry here.
 */
#include "ui/ui_types.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"
#include "ui/ammo_off_screen_indicator.h"
#include "ui/check_point_off_screen_indicator.h"
#include "ui/chapter_day.h"
#include "ui/checkin_day_ui.h"
#include "ui/coin_ui.h"
#include "ui/colorable_off_screen_indicator.h"
#include "ui/enemy_grenade_indicator.h"
#include "ui/feedback_menu.h"
#include "ui/game_ui_manager.h"
#include "ui/haptic_btn.h"
#include "ui/hp_bar_position.h"
#include "ui/indicator_preview.h"
#include "ui/interface_preview.h"
#include "ui/menu_ui.h"
#include "ui/pick_pointer_indicator.h"
#include "ui/shop_button.h"
#include "ui/side_kick_grenade_indicator.h"
#include "ui/sound_btn.h"
#include "characters/zombie_off_screen_indicator.h"

namespace sw {

void RegisterGameUiTypes(TypeRegistry& types) {
    RegisterComponent<GameUIManager>(types, "GameUIManager");
    RegisterComponent<MenuUI>(types, "MenuUI");
    RegisterComponent<InterfacePreview>(types, "InterfacePreview");
    RegisterComponent<IndicatorPreview>(types, "IndicatorPreview");
    RegisterComponent<CoinUI>(types, "CoinUI");
    RegisterComponent<FeedbackMenu>(types, "FeedbackMenu");
    // Pairs each enumerator with its text name, ahead of ShopButton, whose item field has this
    // type. An enumerator added to ShopItem needs a pair here too, or the registry has no name for
    // it.
    types.RegisterEnum<ShopItem>("ShopItem", {{"Speed", ShopItem::Speed}, {"Stamina", ShopItem::Stamina},
                                              {"Accuracy", ShopItem::Accuracy}, {"Armor", ShopItem::Armor},
                                              {"Character", ShopItem::Character}});
    RegisterComponent<ShopButton>(types, "ShopButton");
    RegisterComponent<CheckinDayUI>(types, "CheckinDayUI");
    RegisterComponent<ChapterDay>(types, "ChapterDay");
    RegisterComponent<SoundBtn>(types, "SoundBtn");
    RegisterComponent<HapticBtn>(types, "HapticBtn");
    RegisterComponent<ZombieOffScreenIndicator>(types, "ZombieOffScreenIndicator");
    RegisterComponent<AmmoOffScreenIndicator>(types, "AmmoOffScreenIndicator");
    RegisterComponent<CheckPointOffScreenIndicator>(types, "CheckPointOffScreenIndicator");
    RegisterComponent<EnemyGrenadeIndicator>(types, "EnemyGrenadeIndicator");
    RegisterComponent<ColorableOffScreenIndicator>(types, "ColorableOffScreenIndicator");
    // Derives from EnemyGrenadeIndicator and adds no fields in its own Describe, but still needs
    // an entry to be known under its own name.
    RegisterComponent<SideKickGrenadeIndicator>(types, "SideKickGrenadeIndicator");
    RegisterComponent<PickPointerIndicator>(types, "PickPointerIndicator");
    RegisterComponent<HpBarPosition>(types, "HpBarPosition");
}

}  // namespace sw
