#pragma once
// A priced button of the main menu: one of the four stat upgrades or the unlock of the shown
// character. Pressed, it first pays the configured price through CoinUI and only then runs
// the menu's operation; with too few coins the button shakes and nothing changes. A stat
// that is full or free for the shown character, costs nothing; a character already unlocked
// cannot be bought again. Each frame it shows the stat's bar and the price.

#include <cstdint>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class CoinUI;
class MenuUI;
class Object;
class TextLabel;
class UiImage;

enum class ShopItem : uint8_t { Speed, Stamina, Accuracy, Armor, Character };

class ShopButton : public Component {
public:
    ShopItem item = ShopItem::Speed;
    Ref<MenuUI> menuUI;
    Ref<CoinUI> coinUI;
    Ref<Object> button;        // the pressable button; its animator takes "Click", "LU", "Shake"
    Ref<UiImage> fill;         // the stat's bar [0..1]; may be unset
    Ref<TextLabel> priceText;  // may be unset
    Ref<TextLabel> nameText;   // the shown character's name (the unlock only); may be unset
    Ref<TextLabel> stateText;  // "Locked" or "Unlocked" (the unlock only); may be unset

    // Pays and runs the purchase, or shakes the button when the coins are short.
    void Buy();
    // Returns what the next press costs [coins]: 0 when the stat is full or free.
    int Price() const;
    // True when a press can change anything (a character not unlocked yet, any stat).
    bool Available() const;

    void OnUpdate() override;

    static void Describe(TypeBuilder<ShopButton>& t);

private:
    float* Stat() const;
    bool StatFree() const;
};

}  // namespace sw
