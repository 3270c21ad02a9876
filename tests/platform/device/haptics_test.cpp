// Haptics: the named patterns, taps and buzzes become pulses; while switched off nothing plays.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/device/recording_haptics.h"
#include "platform/device/sdl_rumble_haptics.h"

namespace sw {
namespace {

TEST(HapticsTest, SwitchedOffNothingPlays) {
    RecordingHaptics haptics;
    haptics.SetEnabled(false);
    // Walks the enum by number, which needs the patterns to be numbered from 0 without gaps.
    for (int p = 0; p < kHapticPatternCount; ++p) haptics.PlayPattern(static_cast<HapticPattern>(p));
    haptics.PlayTransient(1.0f, 0.2f);
    haptics.PlayContinuous(1.0f, 0.5f, 1.0f);
    // A whole second would bring out anything that had been queued instead of refused.
    haptics.Step(1.0f);
    EXPECT_TRUE(haptics.events().empty());
    EXPECT_EQ(haptics.waitingPulses(), 0);
}

TEST(HapticsTest, SwitchingOffDropsTheRestOfAPattern) {
    RecordingHaptics haptics;
    haptics.PlayPattern(HapticPattern::Failure);  // three pulses over 0.2 s
    ASSERT_EQ(haptics.events().size(), 1u);
    haptics.SetEnabled(false);
    // Two pulses were still waiting, at 0.1 and 0.2 s, yet dropping them counts as one silenced
    // effect.
    EXPECT_EQ(haptics.silenced(), 1);
    // Goes past the times of both dropped pulses; the count stays at 1, so they are gone and not
    // merely held back.
    haptics.Step(1.0f);
    EXPECT_EQ(haptics.events().size(), 1u);

    haptics.SetEnabled(true);
    haptics.PlayPattern(HapticPattern::HeavyImpact);
    // From 1 to 2: the new pattern plays its first pulse at once, and switching on again does not
    // bring back the old ones.
    EXPECT_EQ(haptics.events().size(), 2u);
}

TEST(HapticsTest, EveryPatternButNonePlaysSomething) {
    for (int p = 0; p < kHapticPatternCount; ++p) {
        const auto pattern = static_cast<HapticPattern>(p);
        RecordingHaptics haptics;
        haptics.PlayPattern(pattern);
        // One long step has to release every pulse that fell due within it, not just the next one.
        haptics.Step(1.0f);
        const auto pulses = HapticPatternPulses(pattern);
        EXPECT_EQ(haptics.events().size(), pulses.size()) << HapticPatternName(pattern);
        // Works both ways: None must have no pulses, and any other pattern must have at least one.
        EXPECT_EQ(pulses.empty(), pattern == HapticPattern::None) << HapticPatternName(pattern);
        for (const HapticEvent& e : haptics.events()) {
            EXPECT_EQ(e.kind, HapticKind::Pattern);
            EXPECT_EQ(e.pattern, pattern);
            EXPECT_GT(e.intensity, 0.0f);
        }
    }
    EXPECT_STREQ(HapticPatternName(HapticPattern::SoftImpact), "SoftImpact");
}

TEST(HapticsTest, LaterPulsesOfAPatternWaitForTheirTime) {
    RecordingHaptics haptics;
    haptics.PlayPattern(HapticPattern::Success);  // pulses at 0 and 0.12 s
    EXPECT_EQ(haptics.events().size(), 1u);
    EXPECT_EQ(haptics.waitingPulses(), 1);
    // At 0.1 s the second pulse, due at 0.12 s, still waits. The next step takes the time to 0.15
    // s and releases it.
    haptics.Step(0.1f);
    EXPECT_EQ(haptics.events().size(), 1u);
    haptics.Step(0.05f);
    ASSERT_EQ(haptics.events().size(), 2u);
    // The event carries the time of the step that released it, 0.15 s, and not the 0.12 s it was
    // planned for.
    EXPECT_NEAR(haptics.events()[1].time, 0.15, 1e-6);
    EXPECT_EQ(haptics.waitingPulses(), 0);
}

TEST(HapticsTest, TapAndBuzzCarryTheirValuesClamped) {
    RecordingHaptics haptics;
    haptics.PlayTransient(0.5f, 0.05f);
    haptics.PlayContinuous(1.0f, 0.1f, 0.5f);
    // Out of range on both sides: intensity 3 is cut to 1 and sharpness -1 is raised to 0. The
    // buzz below has its duration of -2 raised to 0.
    haptics.PlayTransient(3.0f, -1.0f);
    haptics.PlayContinuous(0.5f, 0.5f, -2.0f);
    ASSERT_EQ(haptics.events().size(), 4u);
    const HapticEvent& tap = haptics.events()[0];
    EXPECT_EQ(tap.kind, HapticKind::Transient);
    EXPECT_FLOAT_EQ(tap.intensity, 0.5f);
    EXPECT_FLOAT_EQ(tap.sharpness, 0.05f);
    // A tap is given no duration by the caller; it gets this fixed one.
    EXPECT_FLOAT_EQ(tap.duration, kHapticTransientSeconds);
    const HapticEvent& buzz = haptics.events()[1];
    EXPECT_EQ(buzz.kind, HapticKind::Continuous);
    EXPECT_FLOAT_EQ(buzz.duration, 0.5f);
    EXPECT_FLOAT_EQ(haptics.events()[2].intensity, 1.0f);
    EXPECT_FLOAT_EQ(haptics.events()[2].sharpness, 0.0f);
    EXPECT_FLOAT_EQ(haptics.events()[3].duration, 0.0f);
}

// Intensity sets the total strength and sharpness the share of the high motor; the low motor gets
// the rest. For intensity 1 and sharpness 0.2, low is 0.8 * 65535 = 52428 and high 0.2 * 65535 =
// 13107. The length is in milliseconds and never below 20, so 0.005 s becomes 20 and not 5.
TEST(HapticsTest, RumbleSplitsAPulseOverTheTwoMotors) {
    struct Row {
        HapticEvent event;
        uint16_t low, high;
        uint32_t ms;
    } rows[] = {
        {{HapticKind::Transient, HapticPattern::None, 0, 1.0f, 0.2f, kHapticTransientSeconds}, 52428, 13107, 30},
        {{HapticKind::Continuous, HapticPattern::None, 0, 1.0f, 0.5f, 1.0f}, 32768, 32768, 1000},
        {{HapticKind::Continuous, HapticPattern::None, 0, 1.0f, 0.1f, 0.5f}, 58982, 6554, 500},
        {{HapticKind::Transient, HapticPattern::None, 0, 0.5f, 0.05f, 0.005f}, 31130, 1638, 20},  // at least 20 ms
        {{HapticKind::Pattern, HapticPattern::None, 0, 0.0f, 0.5f, 0.0f}, 0, 0, 20},
    };
    for (const Row& r : rows) {
        const RumbleCommand c = RumbleFor(r.event);
        // A tolerance of 1 leaves room for rounding: 0.5 * 0.95 * 65535 is 31129.1, while the
        // table says 31130.
        EXPECT_NEAR(c.low, r.low, 1) << r.event.intensity << "/" << r.event.sharpness;
        EXPECT_NEAR(c.high, r.high, 1) << r.event.intensity << "/" << r.event.sharpness;
        EXPECT_EQ(c.milliseconds, r.ms);
    }
}

TEST(HapticsTest, RumbleWithoutControllersDoesNothingQuietly) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        // Lives in an inner block so that it is destroyed before SDL_Quit, while SDL is still
        // running.
        SdlRumbleHaptics haptics;
        haptics.PlayPattern(HapticPattern::HeavyImpact);
        haptics.PlayContinuous(1.0f, 0.5f, 1.0f);
        haptics.Step(0.5f);
        EXPECT_EQ(haptics.lastControllerCount(), 0);
        // Switches off halfway through the one-second buzz, so stopping must also cope with having
        // no controller.
        haptics.SetEnabled(false);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace sw
