/*
 * Holds the weapon names in one table that serves both the value-to-name lookup and the
 * registration of WpTypeName, so the two cannot disagree. The smaller enums list their names
 * inline.
 */
#include "core/game_enums.h"

#include <array>
#include <utility>

#include "platform/reflect/type_registry.h"

namespace sw {

namespace {
// Position is the value: entry 4 is "Uzi1" because WpTypeName::Uzi1 is 4. A new weapon needs the
// enum value, the name at the same index and a larger array size; a size without its name would
// leave a null pointer.
constexpr std::array<const char*, 30> kWeaponNames = {
    "Pistol1",  "Pistol2",   "Beretta",   "Revolver",  "Uzi1",      "Uzi2",     "Infantry0", "Infantry1",
    "Infantry2", "Infantry3", "Infantry4", "Infantry5", "Hybrid1",  "Hybrid2",  "Shotgun1",  "Shotgun2",
    "Rifle1",   "Rifle2",    "NMK_MachineGun", "NMK_Rifle1_Auto", "NMK_Rifle1_Auto_Enemy", "NMK_Rifle2_SemiAuto",
    "NMK_Pistol1", "NMK_Pistol2_SemiAuto", "NMK_Pistol3_Blaster", "NMK_Shotgun1_Single", "NMK_Shotgun2_Double",
    "NMK_Sniper1", "CrossBow", "NMK_Rifle1_Auto_fps"};
}  // namespace

const char* WpTypeNameToString(WpTypeName w) {
    // The unsigned cast turns a negative value into a huge one, so one comparison covers both
    // ends: -1 and 30 give "", 29 gives the last name.
    const auto i = static_cast<size_t>(w);
    return i < kWeaponNames.size() ? kWeaponNames[i] : "";
}

void RegisterGameEnums(TypeRegistry& types) {
    types.RegisterEnum<Publisher>("Publisher", {{"NoPublisher", Publisher::NoPublisher},
                                                {"Marrowgate", Publisher::Marrowgate},
                                                {"Quendel", Publisher::Quendel}});
    types.RegisterEnum<GamePlayJoysticMode>("GamePlayJoysticMode",
                                            {{"Drag", GamePlayJoysticMode::Drag}, {"Swipe", GamePlayJoysticMode::Swipe}});
    types.RegisterEnum<LevelEndOfferType>("LevelEndOfferType",
                                          {{"Coin", LevelEndOfferType::Coin}, {"Gem", LevelEndOfferType::Gem}});
    std::vector<std::pair<std::string, WpTypeName>> weapons;
    for (size_t i = 0; i < kWeaponNames.size(); ++i) weapons.emplace_back(kWeaponNames[i], static_cast<WpTypeName>(i));
    types.RegisterEnum<WpTypeName>("WpTypeName", std::move(weapons));
}

}  // namespace sw
