#pragma once
// The process-wide state holder on the persistent "GlobalVars" object: the player
// record, the configuration, the interface roots and the state of the current run.
// Found by searching the loaded scenes; the first scene that needs it instantiates the
// "GlobalVars" template.

#include <string>

#include "core/game_config.h"
#include "core/game_datas.h"
#include "platform/assets/asset_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Black;
class VibrationController;
class World;

class GlobalVars : public Component {
public:
    int levelFinished = 0;
    int currentLevelInd = 0;
    int currentStage = 0;
    bool slowMotionEffect = false;
    int selectedWeaponInd = 0;
    std::string selectedWeaponName;
    int selectedWeaponDamage = 20;
    int selectedWeaponCapacity = 2000;
    int difficultyIndex = 0;
    bool restartLevel = false;
    int levelRestartCount = 0;
    AssetRef<GameDatas> gameData;
    AssetRef<GameConfig> gameConfig;
    Ref<Object> menuUI;
    Ref<Object> gameUI;
    Ref<VibrationController> vibrationController;  // set by the VibrationController on this object when it is created

    // Marks the object to survive scene loads and makes sure the weapon flags exist.
    void OnCreated() override;
    // Clears every weapon unlock flag.
    void ResetUnlockedWeapons();

    // Returns the process's GlobalVars, instantiating the "GlobalVars" template when the
    // loaded scenes have none.
    static GlobalVars* FindOrCreate(World& world);
    // The fader on the same object tree, or nullptr.
    Black* black() const;

    static void Describe(TypeBuilder<GlobalVars>& t);
};

}  // namespace sw
