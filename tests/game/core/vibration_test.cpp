// Vibrations: nothing is felt while the player's setting is off, and a stage event's
// Vibrate finds the controller on its first use.

#include <gtest/gtest.h>

#include "game/game_types.h"
#include "core/global_vars.h"
#include "feedback/vibrate.h"
#include "feedback/vibration_controller.h"
#include "platform/device/device_system.h"
#include "platform/device/recording_haptics.h"
#include "platform/scene/world.h"

namespace sw {
namespace {

TEST(VibrationTest, HapticSettingOffPlaysNothingAndVibrateFindsItsController) {
    for (bool haptic : {false, true}) {
        World world;
        RegisterGameTypes(world.types());
        DeviceSystem::Install(world, DeviceServices::Recording());
        auto* haptics = dynamic_cast<RecordingHaptics*>(world.GetService<HapticsService>());
        ASSERT_NE(haptics, nullptr);
        auto data = std::make_shared<GameDatas>();
        data->haptic = haptic;
        Object* holder = world.CreateObject("GlobalVars");
        holder->SetActive(false);
        auto* g = holder->AddComponent<GlobalVars>();
        g->gameData = AssetRef<GameDatas>("GameDatas", data);
        holder->AddComponent<VibrationController>();
        holder->SetActive(true);
        ASSERT_NE(g->vibrationController.get(), nullptr);

        g->vibrationController->Vibrate(HapticPattern::SoftImpact);
        g->vibrationController->Vibrate(1.0f, 0.2f);
        g->vibrationController->Vibrate(1.0f, 0.5f, 1.0f);
        auto* v = world.CreateObject("Event")->AddComponent<Vibrate>();
        v->myHapticType = HapticPattern::HeavyImpact;
        v->VibrateMyHapticType();
        EXPECT_EQ(haptics->events().size(), haptic ? 4u : 0u) << "haptic " << haptic;
    }
}

}  // namespace
}  // namespace sw
