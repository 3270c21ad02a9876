#pragma once
// Enumerations shared by the game's records.

namespace sw {

class TypeRegistry;

enum class Publisher { NoPublisher = 0, Marrowgate = 1, Quendel = 2 };
enum class GamePlayJoysticMode { Drag = 0, Swipe = 1 };
enum class LevelEndOfferType { Coin = 0, Gem = 1 };

// Weapon kinds; a value's name is also its weapon template's name ("Weapons/" + name).
enum class WpTypeName {
    Pistol1 = 0, Pistol2 = 1, Beretta = 2, Revolver = 3, Uzi1 = 4, Uzi2 = 5,
    Infantry0 = 6, Infantry1 = 7, Infantry2 = 8, Infantry3 = 9, Infantry4 = 10, Infantry5 = 11,
    Hybrid1 = 12, Hybrid2 = 13, Shotgun1 = 14, Shotgun2 = 15, Rifle1 = 16, Rifle2 = 17,
    NMK_MachineGun = 18, NMK_Rifle1_Auto = 19, NMK_Rifle1_Auto_Enemy = 20, NMK_Rifle2_SemiAuto = 21,
    NMK_Pistol1 = 22, NMK_Pistol2_SemiAuto = 23, NMK_Pistol3_Blaster = 24, NMK_Shotgun1_Single = 25,
    NMK_Shotgun2_Double = 26, NMK_Sniper1 = 27, CrossBow = 28, NMK_Rifle1_Auto_fps = 29,
};

// Returns the value's name ("Uzi1"), or "" for a number outside the list.
const char* WpTypeNameToString(WpTypeName w);

// Registers the enumerations above by name.
void RegisterGameEnums(TypeRegistry& types);

}  // namespace sw
