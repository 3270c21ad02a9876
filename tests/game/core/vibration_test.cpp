// Vibrations: every pulse the game plays reaches the haptics service with its
// intensity, sharpness and length; nothing is felt while the player's setting is off;
// a stage event's Vibrate finds the controller on its first use.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/game_types.h"
#include "core/global_vars.h"
#include "feedback/vibrate.h"
#include "feedback/vibration_controller.h"
#include "platform/device/device_system.h"
#include "platform/device/recording_haptics.h"
#include "platform/scene/world.h"
#include "ui/game_ui_manager.h"
#include "ui/menu_ui.h"

namespace sw {
namespace {

// Asks the game's code for vibrations in a world whose haptics service records events instead of
// playing them, then compares the events with the request. HapticsScene builds that world with the
// player's setting on or off, and Catalogue lists requests together with the event each should
// produce. The path runs from a caller (a test, a Vibrate component or a toggle) through the
// controller held by GlobalVars to the recorder. Tests build a new scene for each case, so the
// event list holds only what that case caused.
struct HapticsScene {
    World world;
    RecordingHaptics* haptics = nullptr;
    GlobalVars* globals = nullptr;

    explicit HapticsScene(bool haptic) {
        RegisterGameTypes(world.types());
        DeviceSystem::Install(world, DeviceServices::Recording());
        // The cast gives null if the installed service is not the recording one, which is why
        // tests assert on `haptics` before reading events.
        haptics = dynamic_cast<RecordingHaptics*>(world.GetService<HapticsService>());
        auto data = std::make_shared<GameDatas>();
        data->haptic = haptic;
        Object* holder = world.CreateObject("GlobalVars");
        // Kept inactive until the record is assigned and both components are present, so that
        // neither starts up half configured.
        holder->SetActive(false);
        globals = holder->AddComponent<GlobalVars>();
        globals->gameData = AssetRef<GameDatas>("GameDatas", data);
        holder->AddComponent<VibrationController>();
        holder->SetActive(true);
    }
    // Usable only once activation has filled vibrationController; there is no null check here.
    VibrationController& vc() { return *globals->vibrationController; }
};

// One row per pulse of the game's catalogue: how it is asked for and what is felt.
struct PulseRow {
    const char* where;
    std::function<void(VibrationController&)> play;
    HapticKind kind;
    // Whether this is set decides how the test compares: pulse by pulse against the pattern, or
    // one event against the three numbers below.
    std::optional<HapticPattern> pattern;  // for patterns: the pulses are the pattern's own
    float intensity = 0, sharpness = 0, duration = 0;
};

std::vector<PulseRow> Catalogue() {
    // The pattern is captured by value, because the stored function is called long after this
    // helper has returned.
    auto pattern = [](const char* where, HapticPattern p) {
        return PulseRow{where, [p](VibrationController& v) { v.Vibrate(p); }, HapticKind::Pattern, p};
    };
    // The two-argument call names no length, so the fixed transient length is what should be
    // recorded.
    auto tap = [](const char* where, float i, float s) {
        return PulseRow{where, [i, s](VibrationController& v) { v.Vibrate(i, s); }, HapticKind::Transient,
                        std::nullopt, i, s, kHapticTransientSeconds};
    };
    // Giving a length as third argument is what turns the request into a continuous vibration.
    auto buzz = [](const char* where, float i, float s, float d) {
        return PulseRow{where, [i, s, d](VibrationController& v) { v.Vibrate(i, s, d); }, HapticKind::Continuous,
                        std::nullopt, i, s, d};
    };
    return {
        pattern("buttons, shots, grenade pick-up and throw, cover, grenade blast", HapticPattern::SoftImpact),
        pattern("stat full, check-in claim, vault and ledge done, revolver turn", HapticPattern::LightImpact),
        pattern("level completed", HapticPattern::MediumImpact),
        pattern("haptics switched on, ally joins the chain", HapticPattern::HeavyImpact),
        tap("thunder", 0.5f, 0.05f),
        tap("level started from the menu, the player's shot", 1.0f, 0.2f),
        tap("melee attack", 0.75f, 0.2f),
        tap("grenade beep (slowest)", 0.1f, 0.5f),
        tap("grenade beep (fastest)", 0.4f, 0.5f),
        buzz("grenade blast", 1.0f, 0.1f, 0.5f),
        buzz("player death", 1.0f, 0.5f, 1.0f),
    };
}

TEST(VibrationTest, EveryPulseOfTheCatalogueIsFeltAsAskedAndNoneWithHapticsOff) {
    for (bool haptic : {true, false}) {
        for (const PulseRow& row : Catalogue()) {
            SCOPED_TRACE(std::string(row.where) + (haptic ? " (on)" : " (off)"));
            HapticsScene s(haptic);
            ASSERT_NE(s.haptics, nullptr);
            ASSERT_NE(s.globals->vibrationController.get(), nullptr);
            row.play(s.vc());
            s.world.Step(1.0 / 60);
            // Patterns may have pulses that fall due after the first frame; half a second lets
            // them arrive before the events are counted.
            s.world.Step(0.5);  // later pulses of a pattern
            const auto& ev = s.haptics->events();
            // With the setting off, an empty list is the whole expectation, so the comparisons
            // below are skipped.
            if (!haptic) {
                EXPECT_TRUE(ev.empty());
                continue;
            }
            if (row.pattern) {
                // The expected pulses come from the pattern's own table, so this checks that they
                // are delivered unchanged, not which values they have. The size check also guards
                // the indexing in the loop.
                const auto pulses = HapticPatternPulses(*row.pattern);
                ASSERT_EQ(ev.size(), pulses.size());
                for (size_t i = 0; i < ev.size(); ++i) {
                    EXPECT_EQ(ev[i].kind, HapticKind::Pattern);
                    EXPECT_EQ(ev[i].pattern, *row.pattern);
                    EXPECT_FLOAT_EQ(ev[i].intensity, pulses[i].intensity);
                    EXPECT_FLOAT_EQ(ev[i].sharpness, pulses[i].sharpness);
                    EXPECT_FLOAT_EQ(ev[i].duration, pulses[i].duration);
                }
            } else {
                ASSERT_EQ(ev.size(), 1u);
                EXPECT_EQ(ev[0].kind, row.kind);
                EXPECT_FLOAT_EQ(ev[0].intensity, row.intensity);
                EXPECT_FLOAT_EQ(ev[0].sharpness, row.sharpness);
                EXPECT_FLOAT_EQ(ev[0].duration, row.duration);
            }
        }
    }
}

TEST(VibrationTest, ImpactsAreToldApartByFeel) {
    auto first = [](HapticPattern p) { return HapticPatternPulses(p)[0]; };
    // Light, medium and heavy must rise in intensity, judged by the first pulse of each.
    EXPECT_LT(first(HapticPattern::LightImpact).intensity, first(HapticPattern::MediumImpact).intensity);
    EXPECT_LT(first(HapticPattern::MediumImpact).intensity, first(HapticPattern::HeavyImpact).intensity);
    // The soft impact is set apart by sharpness alone; its intensity is not compared.
    for (HapticPattern p : {HapticPattern::LightImpact, HapticPattern::MediumImpact, HapticPattern::HeavyImpact})
        EXPECT_LT(first(HapticPattern::SoftImpact).sharpness, first(p).sharpness) << HapticPatternName(p);
}

TEST(VibrationTest, HapticSettingOffPlaysNothingAndVibrateFindsItsController) {
    for (bool haptic : {false, true}) {
        HapticsScene s(haptic);
        ASSERT_NE(s.haptics, nullptr);
        auto* v = s.world.CreateObject("Event")->AddComponent<Vibrate>();
        v->myHapticType = HapticPattern::HeavyImpact;
        v->VibrateMyHapticType();
        // Takes the pattern as a plain number, so the enum value has to survive the trip through
        // int.
        v->VibrateMeNumber(static_cast<int>(HapticPattern::LightImpact));
        // No frame is run before counting, so both pulses must be sent during the calls
        // themselves: two calls, two events.
        EXPECT_EQ(s.haptics->events().size(), haptic ? 2u : 0u) << "haptic " << haptic;
        if (haptic) EXPECT_EQ(s.haptics->events()[1].pattern, HapticPattern::LightImpact);
    }
}

TEST(VibrationToggleTest, ThePauseAndMenuTogglesSwitchTheHapticsAndConfirmWithAHeavyImpact) {
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu" : "pause panel");
        HapticsScene s(true);
        // Hides which screen is used, so both toggles go through exactly the same checks.
        std::function<void()> toggle;
        if (menu) {
            auto* m = s.world.CreateObject("Menu")->AddComponent<MenuUI>();
            m->globalVars = s.globals;
            toggle = [m] { m->HapticToggle(); };
        } else {
            auto* ui = s.world.CreateObject("GameUI")->AddComponent<GameUIManager>();
            ui->globalVars = s.globals;
            toggle = [ui] { ui->HapticToggle(); };
        }
        toggle();  // off: nothing felt, and nothing after
        // The toggle must change two places together: the setting in the player record and the
        // switch of the haptics service.
        EXPECT_FALSE(s.globals->gameData->haptic);
        EXPECT_FALSE(s.haptics->enabled());
        s.vc().Vibrate(HapticPattern::SoftImpact);
        EXPECT_TRUE(s.haptics->events().empty());
        toggle();  // on: the heavy impact confirms it
        EXPECT_TRUE(s.haptics->enabled());
        // Exactly one event also shows that the request made while haptics were off was dropped
        // and not held back until now.
        ASSERT_EQ(s.haptics->events().size(), 1u);
        EXPECT_EQ(s.haptics->events()[0].pattern, HapticPattern::HeavyImpact);
    }
}

}  // namespace
}  // namespace sw
