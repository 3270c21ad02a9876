// Sound effects by number: the pool's choice of source, the volume, pitch and loop of every
// entry, the no-repeat choice of clip variants, the switches and volumes of the player record,
// every id the game plays authored on a clip the bank has, and the player's footstep and
// landing hooks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "feedback/animation_soun_events.h"
#include "feedback/audio_tag.h"
#include "feedback/play_sound.h"
#include "platform/audio/clip_library.h"
#include "platform/scene/random.h"
#include "sound_world.h"

namespace sw {
namespace {

using testing::SoundWorld;

// Plays numbered effects in a sound world and reads back what the audio sources then do. Several
// tests replace the shipped AudioList with small entries built here, so that source indexes and
// volumes can be worked out by hand; another checks the shipped lists against the clip library. A
// request plays the entries carrying its id, each on a source of the pool, and the tag at the same
// index remembers the id. Changes to the player record reach playing effects on the next frame, so
// tests run a frame before checking them.
AudioClips Entry(int id, std::vector<std::string> clips, float volume = 1, float pitch = 1, bool loop = false) {
    AudioClips e;
    e.id = id;
    e.clip = std::move(clips);
    e.volume = volume;
    e.pitch = pitch;
    e.loop = loop;
    return e;
}

const std::string kLong = "Sounds/Music/Explore";  // long enough to stay playing through a test
const std::string kShort = "Sounds/Ui/Click";

TEST(SoundEffects, PoolRestartsARepeatedEffectAndLendsSourceZeroWhenFull) {
    SoundWorld s("sfx-pool");
    MakeNoise& n = *s.noise;
    // The ids below depend on this size: ten of them fill the pool and the eleventh finds no free
    // source.
    ASSERT_EQ(n._sources.size(), 10u);
    n.AudioList.clear();
    // Each entry uses the long clip, so no effect ends by itself and frees a source in the middle
    // of the test.
    for (int id = 1; id <= 11; ++id) n.AudioList.push_back(Entry(id, {kLong}));

    n.PlaySFX(0);
    EXPECT_EQ(s.Playing(), 0) << "id 0 never plays";
    n.PlaySFX(1);
    n.PlaySFX(2);
    n.PlaySFX(1);  // restarts on source 0, which plays it, before the first free source
    EXPECT_EQ(s.Playing(), 2);
    EXPECT_EQ(n._audiotagss[0]->_id, 1);
    EXPECT_EQ(n._audiotagss[1]->_id, 2);

    // Ids 1 and 2 hold sources 0 and 1, so these eight take the remaining ones.
    for (int id = 3; id <= 10; ++id) n.PlaySFX(id);
    ASSERT_EQ(s.Playing(), 10);
    n.PlaySFX(11);  // every source busy with another id: source 0 is taken, its tag kept
    EXPECT_EQ(s.Playing(), 10);
    EXPECT_EQ(n._audiotagss[0]->_id, 1);
    EXPECT_EQ(n._sources[0]->clip(), kLong);

    n.StopAllSounds();
    s.Frames(1);
    for (auto& tag : n._audiotagss) EXPECT_EQ(tag->_id, -1) << "a stopped source is free again";
}

TEST(SoundEffects, EveryEntryOfAnIdPlaysWithItsVolumePitchAndLoop) {
    SoundWorld s("sfx-entry");
    MakeNoise& n = *s.noise;
    // Id 5 appears twice with another id between: one request must play both entries, in list
    // order, on sources 0 and 1.
    n.AudioList = {Entry(5, {kLong}, 0.8f, 0.05f, true), Entry(6, {kShort}), Entry(5, {kShort}, 0.5f, 1.5f)};
    n.sfxVolume = 0.5f;
    s.g->gameData->soundFXVolume = 0.5f;
    s.g->gameConfig->slowMoPitch = 0.6f;
    n.PlaySFX(5);
    ASSERT_EQ(s.Playing(), 2);
    // Three volumes multiply: the entry's 0.8, the player's own 0.5 and the record's 0.5 give 0.2.
    EXPECT_FLOAT_EQ(n._sources[0]->volume(), 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(n._sources[0]->pitch(), 1.0f) << "a pitch below 0.1 means 1";
    EXPECT_TRUE(n._sources[0]->loop());
    EXPECT_FLOAT_EQ(n._sources[1]->pitch(), 1.5f);
    EXPECT_FALSE(n._sources[1]->loop());

    // Entry 6 has a pitch of 1, so the 0.6 read from the next free source comes from the
    // configured slow-motion pitch.
    s.g->slowMotionEffect = true;
    n.PlaySFX(6);
    EXPECT_FLOAT_EQ(n._sources[2]->pitch(), 0.6f);
}

TEST(SoundEffects, SwitchAndVolumeOfTheRecordApplyAtOnce) {
    SoundWorld s("sfx-switch");
    MakeNoise& n = *s.noise;
    n.AudioList = {Entry(1, {kLong}, 0.8f)};
    n.sfxVolume = 1;
    n.PlaySFX(1);
    ASSERT_EQ(s.Playing(), 1);
    s.g->gameData->soundFXVolume = 0.25f;  // the pause panel's slider
    s.Frames(1);
    EXPECT_FLOAT_EQ(n._sources[0]->volume(), 0.8f * 0.25f) << "a playing effect follows the slider";

    s.g->gameData->soundOn = false;
    s.Frames(1);
    EXPECT_EQ(s.Playing(), 0) << "switched off: every effect stops on the next frame";
    n.PlaySFX(1);
    EXPECT_EQ(s.Playing(), 0);
    EXPECT_EQ(n.played().back(), 1) << "the request is still recorded";
}

TEST(SoundEffects, ClipVariantsNeverRepeatBackToBack) {
    // A fixed seed makes the draws the same in each run.
    Random random(3);
    for (size_t count : {1u, 2u, 3u, 5u}) {
        AudioClips e;
        for (size_t i = 0; i < count; ++i) e.clip.push_back("c" + std::to_string(i));
        // Starts empty, which equals no clip name, so the first draw cannot count as a repeat.
        std::string last;
        std::set<std::string> seen;
        for (int k = 0; k < 200; ++k) {
            const std::string next = e.NextClip(random);
            // With a single clip a repeat cannot be avoided.
            if (count > 1) {
                EXPECT_NE(next, last) << count << " clips, draw " << k;
            }
            last = next;
            seen.insert(next);
        }
        // Avoiding repeats is not enough: swapping between two of five clips would pass the check
        // above, but here each variant must have been drawn.
        EXPECT_EQ(seen.size(), count);
    }
    AudioClips none;
    // An entry without clips yields an empty name and does not fail.
    EXPECT_EQ(none.NextClip(random), "");
}

// Every sound list the game ships names clips the bank or the assets have, and the effect
// player's list covers every id the game plays.
TEST(SoundEffects, ShippedListsNameExistingClipsAndCoverEveryId) {
    SoundWorld s("sfx-shipped");
    ClipLibrary* clips = s.world().GetService<ClipLibrary>();
    ASSERT_NE(clips, nullptr);
    std::set<int> ids;
    // This test leaves the list as the sound world set it up, since the shipped entries are what
    // it checks.
    for (const AudioClips& e : s.noise->AudioList) {
        ids.insert(e.id);
        ASSERT_FALSE(e.clip.empty()) << e.name;
        for (const std::string& c : e.clip) EXPECT_EQ(clips->Get(c).status, AudioStatus::Ok) << e.id << " " << c;
    }
    for (int id : {1, 2, 3, 4, 5, 7, 10, 11, 12, 13, 14, 15, 16, 18, 25, 26, 34, 35, 43, 45, 50, 52, 53, 65, 66, 67,
                   68, 69, 104, 106, 107, 108, 109, AnimationSounEvents::kFootStepSfx})
        EXPECT_TRUE(ids.count(id)) << "effect " << id << " is not authored";

    // The level scene's voices and music.
    std::ifstream in(std::string(STORMWALK_ASSETS_DIR) + "/Scenes/Level.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    int lists = 0, tracks = 0;
    // A std::function, because the walk calls itself. It visits the whole tree, so lists are found
    // at whatever depth the scene nests them.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.contains("AudioList")) {
                ++lists;
                // Here "clip" is an array of variants, whereas a stage music below names a single
                // clip.
                for (const auto& e : j["AudioList"])
                    for (const auto& c : e["clip"]) EXPECT_EQ(clips->Get(c).status, AudioStatus::Ok) << c;
            }
            if (j.contains("stageMusics"))
                for (const auto& m : j["stageMusics"]) {
                    ++tracks;
                    EXPECT_EQ(clips->Get(m["music"]["clip"]).status, AudioStatus::Ok) << m["name"];
                }
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v);
        }
    };
    walk(scene);
    // The exact counts keep the test from passing when the walk finds no lists or tracks, and so
    // checks no clips.
    EXPECT_EQ(lists, 4) << "the four voices";
    EXPECT_EQ(tracks, 6) << "one track per stage music type";
}

TEST(SoundEffects, FootStepsWearTheUpgradesDownToZeroAndDropLands) {
    SoundWorld s("sfx-footstep");
    Object* body = s.world().CreateObject("Player");
    body->AddComponent<testing::PlayerStandIn>();
    auto* hooks = body->AddComponent<AnimationSounEvents>();
    GameDatas& d = *s.g->gameData;
    DynamicConfig& c = s.g->gameConfig->dynamicConfig;
    // Speed goes 0.6, 0.35, 0.1. Stamina goes 0.6, 0.1 and would then reach -0.4, so the second
    // step shows the stop at 0.
    c.speedDowner = 0.25f;
    c.staminaDowner = 0.5f;
    d.speedProgress = 0.6f;
    d.staminaProgress = 0.6f;
    hooks->FootStep();
    EXPECT_FLOAT_EQ(d.speedProgress, 0.35f);
    EXPECT_FLOAT_EQ(d.staminaProgress, 0.1f);
    hooks->FootStep();
    EXPECT_FLOAT_EQ(d.speedProgress, 0.1f);
    EXPECT_FLOAT_EQ(d.staminaProgress, 0.0f) << "not below 0";
    hooks->Drop();
    // The requests in order: two steps, then effect 7 for the landing.
    EXPECT_EQ(s.noise->played(), (std::vector<int>{AnimationSounEvents::kFootStepSfx,
                                                   AnimationSounEvents::kFootStepSfx, 7}));
    EXPECT_GE(s.Playing(), 2) << "steps and the landing are heard";

    // A stage object's authored effect: none for 0.
    auto* sound = s.world().CreateObject("Siren")->AddComponent<PlaySound>();
    // soundInd has not been set yet, so this call must add no request: the three from above and
    // the 53 make four.
    sound->PlayMySound();
    sound->soundInd = 53;
    sound->PlayMySound();
    EXPECT_EQ(s.noise->played().back(), 53);
    EXPECT_EQ(s.noise->played().size(), 4u);
}

}  // namespace
}  // namespace sw
