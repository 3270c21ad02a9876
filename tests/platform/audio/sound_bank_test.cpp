// The generated sound bank: complete, deterministic, clean at its edges, music
// loops without a seam, and the files the build wrote match the recipes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/wav_file.h"
#include "sfxgen/sound_bank.h"

namespace sw {
namespace {

// The peak is the largest distance from zero. Widening each sample to int first means -32768
// counts as 32768, which int16_t cannot hold. An empty clip gives 0.
int Peak(const ClipData& clip) {
    int peak = 0;
    for (int16_t v : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// The tests share one rendering of the bank. specs()[i] and clips()[i] belong to the same sound,
// so a failing clip can be named by its spec; a test that reordered or changed either list would
// break that for the others.
class SoundBankTest : public ::testing::Test {
protected:
    // Static because googletest calls it for the suite, before the first test, and not for each
    // test. Both pushes stay in one loop to keep the two lists in step.
    static void SetUpTestSuite() {
        for (const sfx::SoundSpec& sound : sfx::SoundBank()) {
            specs().push_back(sound);
            clips().push_back(sfx::Render(sound));
        }
    }
    static std::vector<sfx::SoundSpec>& specs() { static std::vector<sfx::SoundSpec> s; return s; }
    static std::vector<ClipData>& clips() { static std::vector<ClipData> c; return c; }
};

TEST_F(SoundBankTest, CoversEverySoundTheGameAsksFor) {
    std::set<std::string> names;
    for (const auto& s : specs()) {
        // insert() reports false in second when the name is already in the set, so a name used
        // twice fails here.
        EXPECT_TRUE(names.insert(s.name).second) << "duplicate " << s.name;
        // rfind with position 0 can only match at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(s.name.rfind("Sounds/", 0), 0u) << s.name;
        EXPECT_FALSE(s.purpose.empty()) << s.name;
    }
    const char* required[] = {
        "Sounds/Weapons/PistolShot1", "Sounds/Weapons/InfantryShot1", "Sounds/Weapons/UziShot1",
        "Sounds/Weapons/RevolverShot1", "Sounds/Weapons/MachineGunShot1", "Sounds/Weapons/UziShotEnd",
        "Sounds/Weapons/ReloadMagOut", "Sounds/Weapons/ReloadMagIn", "Sounds/Weapons/RevolverSpin",
        "Sounds/Weapons/Shell1", "Sounds/Effects/Explosion", "Sounds/Effects/Beep", "Sounds/Pickups/Pickup",
        "Sounds/Pickups/Coin", "Sounds/Hits/Flesh1", "Sounds/Hits/Metal", "Sounds/Zombies/Groan1",
        "Sounds/Weather/Thunder1", "Sounds/Weather/LightningCrack", "Sounds/Effects/Whoosh", "Sounds/Ui/Click",
        "Sounds/Footsteps/Step1", "Sounds/Music/Explore", "Sounds/Music/ZombieChase", "Sounds/Music/Gunfight",
        "Sounds/Music/PaintParty", "Sounds/Music/Boss", "Sounds/Music/Finale", "Sounds/Effects/PaintSpray",
        "Sounds/Voices/Player/Call1", "Sounds/Voices/Enemy/Call1", "Sounds/Voices/SideKick/Call1",
    };
    // The list is a minimum: further sounds in the bank do not fail the test.
    for (const char* name : required) EXPECT_TRUE(names.count(name)) << name;
}

TEST_F(SoundBankTest, RenderingIsDeterministic) {
    const auto again = sfx::SoundBank();
    // Stops the test on a mismatch, because the loop uses the index of one list in the other.
    ASSERT_EQ(again.size(), specs().size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(sfx::Render(again[i]).samples, clips()[i].samples) << again[i].name;
}

TEST_F(SoundBankTest, ClipsAreAudibleAndEndQuietly) {
    for (size_t i = 0; i < clips().size(); ++i) {
        const ClipData& clip = clips()[i];
        const std::string& name = specs()[i].name;
        // Must stop the test: back() further down is undefined on an empty vector.
        ASSERT_FALSE(clip.samples.empty()) << name;
        // The bound is 8191, a quarter of full scale.
        EXPECT_GT(Peak(clip), 32767 / 4) << name << " is nearly silent";
        EXPECT_GT(clip.duration(), 0.04f) << name;
        EXPECT_LT(clip.duration(), 12.0f) << name;
        // A one-shot must end below 655, about 2 % of full scale. Loops are left out, since their
        // last sample runs on into their first.
        if (!specs()[i].loop) {
            EXPECT_LT(std::abs(clip.samples.back()), 32767 / 50) << name << " ends with a click";
        }
    }
}

TEST_F(SoundBankTest, LoopsJoinWithoutASeam) {
    int musicLoops = 0;
    for (size_t i = 0; i < clips().size(); ++i) {
        if (!specs()[i].loop) continue;
        const bool music = specs()[i].name.rfind("Sounds/Music/", 0) == 0;
        musicLoops += music;
        const auto& s = clips()[i].samples;
        // The jump from the last sample to the first is no larger than the loop's own steps.
        int largestStep = 0;
        // The subtraction is done in int, so even a step from -32768 to 32767 fits. For samples 0,
        // 300, 100 the largest step is 300 and the jump back to the start is 100, which passes.
        for (size_t k = 1; k < s.size(); ++k) largestStep = std::max(largestStep, std::abs(s[k] - s[k - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << specs()[i].name;
        if (music) {
            EXPECT_GT(clips()[i].duration(), 4.0f) << specs()[i].name;
        }
    }
    EXPECT_EQ(musicLoops, 12);  // two per stage type
}

TEST_F(SoundBankTest, BuildWroteTheBank) {
    for (size_t i = 0; i < specs().size(); ++i) {
        const std::string file = std::string(STORMWALK_SOUND_BANK_DIR) + "/" + specs()[i].name + ".wav";
        const WavReadResult read = ReadWav(file);
        ASSERT_EQ(read.status, AudioStatus::Ok) << read.message;
        // Samples are compared exactly, so the files have to be written again after a recipe
        // changes.
        EXPECT_EQ(read.clip.samples, clips()[i].samples) << file;
        EXPECT_EQ(read.clip.sampleRate, sfx::kSampleRate);
    }
}

}  // namespace
}  // namespace sw
