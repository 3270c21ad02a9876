// What a player hears, mixed headless as --audio-out writes it, on levels played by the
// autopilot: with the music off, energy where shots, deaths and coins happened and digital
// silence where no sound plays; with the music on, those events stand out of the music; the
// level-4 stage event's slow motion lowers the music's pitch with the time scale and ends on
// time (and so do the other shipped slow-motion events); the pause panel's volumes change the mix at once and go into the saved record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "core/game_config.h"
#include "core/game_datas.h"
#include "core/give_me_the_music.h"
#include "core/start_operations.h"
#include "e2e_run.h"
#include "feedback/make_noise.h"
#include "level/eventing_script.h"
#include "level/game_play_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixing_audio.h"
#include "platform/services/preferences.h"
#include "platform/ui/slider.h"
#include "ui/game_ui_manager.h"

namespace sw::e2e {
namespace {

float Db(double rms) { return 20.0f * static_cast<float>(std::log10(std::max(rms, 1e-9))); }

// The RMS level [dBFS] of [from, from + seconds) of the track.
float LevelAt(const MixingAudio& mix, double from, double seconds) {
    const auto& t = mix.track();
    const size_t a = std::min(t.size(), static_cast<size_t>(std::max(0.0, from) * mix.sampleRate()));
    const size_t b = std::min(t.size(), a + static_cast<size_t>(seconds * mix.sampleRate()));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(t[i]) * t[i];
    return b > a ? Db(std::sqrt(sum / double(b - a))) : -180.0f;
}

// The loudest 50 ms of the quarter second after an event [dBFS].
float EventLevel(const MixingAudio& mix, double at) {
    float best = -180;
    for (double t = at; t < at + 0.25; t += 0.025) best = std::max(best, LevelAt(mix, t, 0.05));
    return best;
}

bool IsMusic(const MixingAudio::Start& s) { return s.clip.rfind("Sounds/Music/", 0) == 0; }

// Whether clip is one a player hears for an event of kind.
bool OwnClip(const std::string& kind, const std::string& clip) {
    const char* own[] = {"Shot", "Zombies/Death", "Hits/BodyFall", "Hits/HeavyFall", "Pickups/Coin"};
    const auto first = kind == "shot" ? own : kind == "death" ? own + 1 : own + 4;
    const auto last = kind == "shot" ? own + 1 : kind == "death" ? own + 4 : own + 5;
    return std::any_of(first, last, [&](const char* c) { return clip.find(c) != std::string::npos; });
}

MixingAudio& Mix(GameRun& run) { return *dynamic_cast<MixingAudio*>(run.world().GetService<AudioService>()); }

// The events a player should hear, by kind, at their times [s of the mix]: shots are the
// weapons' own sources; deaths and coins are effects by number.
std::map<std::string, std::vector<double>> Events(GameRun& run) {
    std::map<std::string, std::vector<double>> e;
    for (const auto& s : Mix(run).starts())
        if (s.clip.find("Shot") != std::string::npos && s.clip.find("ShotEnd") == std::string::npos)
            e["shot"].push_back(s.seconds);
    for (const auto& p : run.world().FindObjectOfType<MakeNoise>()->history()) {
        if (p.id == 69 || p.id == 4 || p.id == 5) e["death"].push_back(p.realTime);
        if (p.id == 67) e["coin"].push_back(p.realTime);
    }
    return e;
}

std::unique_ptr<GameRun> Played(const std::string& name, int levelTemplate, bool music) {
    auto run = std::make_unique<GameRun>(name, OneLevel(PlaceOf(levelTemplate)), 7,
                                         [music](GlobalVars& g) { g.gameData->music = music; }, false, true);
    run->RunUntilDone(200 * 60);
    return run;
}

// Level 4 has shots and zombie deaths; its crates hold gems the autopilot leaves, so the coin
// pickups are heard on level 1.
TEST(SoundRunTest, WithoutMusicTheEventsAreHeardAndWhereNothingPlaysItIsSilent) {
    const struct {
        int levelTemplate;
        std::vector<std::string> kinds;
    } cases[] = {{4, {"shot", "death"}}, {1, {"coin"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("template Level" + std::to_string(c.levelTemplate));
        auto run = Played("sound-quiet" + std::to_string(c.levelTemplate), c.levelTemplate, false);
        ASSERT_EQ(run->session().exitCode(), 0) << run->lines();
        const MixingAudio& mix = Mix(*run);
        const auto events = Events(*run);
        for (const std::string& kind : c.kinds) {
            ASSERT_TRUE(events.count(kind)) << "no " << kind << " in the level";
            for (double t : events.at(kind)) {
                EXPECT_GT(EventLevel(mix, t), -40.0f) << kind << " at " << t << " s";
                // The event's own clip is in the mix, started then.
                const bool own = std::any_of(mix.starts().begin(), mix.starts().end(), [&](const auto& s) {
                    return std::abs(s.seconds - t) < 0.02 && OwnClip(kind, s.clip);
                });
                EXPECT_TRUE(own) << kind << " at " << t << " s is not heard";
            }
        }
        // Every quarter second outside all sounds' spans is digital silence (the music runs
        // on at volume 0), and there are such quarter seconds.
        const double length = static_cast<double>(mix.track().size()) / mix.sampleRate();
        int outside = 0, windows = 0;
        for (double t = 0; t + 0.25 < length; t += 0.25, ++windows) {
            const bool sounding = std::any_of(mix.starts().begin(), mix.starts().end(), [&](const auto& s) {
                return !IsMusic(s) && s.seconds < t + 0.25 && (s.end < 0 || s.end > t);
            });
            if (sounding) continue;
            ++outside;
            EXPECT_LT(LevelAt(mix, t, 0.25), -120.0f) << "sound at " << t << " s where nothing plays";
        }
        EXPECT_GE(outside, 4) << outside << " quiet quarter seconds of " << windows;
    }
}

// The music's floor comes from the same game with the effects switched off (sound settings
// change nothing in the game, so it plays the same): the median level while the music plays.
TEST(SoundRunTest, WithMusicShotsAndDeathsStandOutOfTheMusic) {
    auto run = Played("sound-music", 4, true);
    ASSERT_EQ(run->session().exitCode(), 0) << run->lines();
    auto musicOnly = std::make_unique<GameRun>("sound-music-only", OneLevel(PlaceOf(4)), 7, [](GlobalVars& g) {
        g.gameData->music = true;
        g.gameData->soundOn = false;
    }, false, true);
    musicOnly->RunUntilDone(200 * 60);
    ASSERT_EQ(musicOnly->lines(), run->lines()) << "the same game either way";
    const MixingAudio& music = Mix(*musicOnly);
    std::vector<float> floor;
    size_t windows = 0;
    for (double t = 0; t + 0.25 < static_cast<double>(music.track().size()) / music.sampleRate(); t += 0.25, ++windows)
        if (const float l = LevelAt(music, t, 0.25); l > -60.0f) floor.push_back(l);
    // The music plays through most of the level, however quickly the level is won.
    ASSERT_GT(floor.size(), std::max<size_t>(20, windows * 3 / 4)) << "the music plays (" << windows << " quarter seconds)";
    std::nth_element(floor.begin(), floor.begin() + floor.size() / 2, floor.end());
    const float musicFloor = floor[floor.size() / 2];
    EXPECT_GT(musicFloor, -40.0f) << "the music is heard";
    const MixingAudio& mix = Mix(*run);
    EXPECT_EQ(std::count_if(mix.track().begin(), mix.track().end(), [](float v) { return std::abs(v) >= 1.0f; }), 0)
        << "the mix clips";
    for (const auto& [kind, times] : Events(*run)) {
        std::vector<float> above;
        for (double t : times) above.push_back(EventLevel(mix, t) - musicFloor);
        std::nth_element(above.begin(), above.begin() + above.size() / 2, above.end());
        EXPECT_GE(above[above.size() / 2], 6.0f) << kind << ": the median event over a music floor of " << musicFloor
                                                  << " dBFS";
    }
}

// The three shipped events that ask for slow motion (level 4's sidekick death among them),
// run as their watchers would.
TEST(SoundRunTest, ShippedSlowMotionLowersTheMusicWithTheTimeScaleAndEndsOnTime) {
    for (const auto& [levelTemplate, seconds] : {std::pair{4, 1.5}, std::pair{6, 1.5}, std::pair{7, 1.0}}) {
        SCOPED_TRACE("template Level" + std::to_string(levelTemplate));
        GameRun run("sound-slow" + std::to_string(levelTemplate), OneLevel(PlaceOf(levelTemplate)), 7, {}, false, true);
        EventingScript* script = nullptr;
        ASSERT_TRUE(run.RunUntil([&script](World& w) {
            for (auto* e : w.FindObjectsOfType<EventingScript>())
                if (e->eventing.slowMotionEffect > 0) script = e;
            return script != nullptr;
        }, 120 * 60)) << "the slow-motion event's stage";
        EXPECT_FLOAT_EQ(script->eventing.slowMotionEffect, static_cast<float>(seconds));
        GlobalVars& g = run.globals();
        auto* music = run.world().FindObjectOfType<GiveMeTheMusic>();
        ASSERT_NE(music, nullptr);
        const double start = run.world().clock().realtimeSinceStartup();
        script->ExecuteEvents();
        EXPECT_EQ(run.world().clock().timeScale(), 0.3f);
        double ended = -1;
        for (int frame = 0; frame < 5 * 60 && ended < 0; ++frame) {
            // The music takes the pitch in its update, before the routine that ends slow
            // motion runs: it follows the state the frame began with.
            const bool slowAtStart = g.slowMotionEffect;
            run.world().Step(1.0 / 60.0);
            const bool slow = run.world().clock().timeScale() == 0.3f;
            EXPECT_EQ(g.slowMotionEffect, slow) << "flag and time scale together, frame " << frame;
            EXPECT_FLOAT_EQ(music->audioSource->pitch(), slowAtStart ? g.gameConfig->slowMoPitch : 1.0f)
                << "frame " << frame;
            if (!slow) ended = run.world().clock().realtimeSinceStartup();
        }
        EXPECT_NEAR(ended - start, seconds, 2.0 / 60.0) << "slow motion lasts its real time";
        run.world().Step(1.0 / 60.0);
        EXPECT_FLOAT_EQ(music->audioSource->pitch(), 1.0f);
        const auto& played = run.world().FindObjectOfType<MakeNoise>()->played();
        EXPECT_NE(std::find(played.begin(), played.end(), 65), played.end()) << "the time-slow swell";
    }
}

TEST(SoundRunTest, PauseVolumesChangeTheMixAtOnceAndAreSaved) {
    GameRun run("sound-volume", OneLevel(PlaceOf(4)), 7, {}, false, true);
    ASSERT_TRUE(run.RunUntil([](World& w) {
        auto* m = w.FindObjectOfType<GiveMeTheMusic>();
        return m && m->audioSource && m->audioSource->isPlaying() && !m->musicEnd && m->audioSource->volume() > 0;
    }, 60 * 60));
    auto* ui = run.world().FindObjectOfType<GameUIManager>();
    ASSERT_TRUE(ui && ui->pauseMusicSlider && ui->pauseSoundFXSlider);
    auto* music = run.world().FindObjectOfType<GiveMeTheMusic>();
    const float before = music->audioSource->volume();
    const float oldMusicVolume = run.globals().gameData->musicVolume;
    ASSERT_GT(oldMusicVolume, 0.0f);
    ui->pauseMusicSlider->SetValueWithoutNotify(0.25f);
    ui->MusicSliderValueChanged();
    auto* noise = run.world().FindObjectOfType<MakeNoise>();
    noise->PlaySFX(53);  // thunder: long enough to be playing next frame
    const float thunder = noise->_sources[0]->volume();
    ui->pauseSoundFXSlider->SetValueWithoutNotify(0.5f);
    ui->SoundFXSliderValueChanged();
    run.world().Step(1.0 / 60.0);
    EXPECT_NEAR(music->audioSource->volume(), before / oldMusicVolume * 0.25f, 1e-4f);
    EXPECT_NEAR(noise->_sources[0]->volume(), thunder * 0.5f, 1e-4f) << "a playing effect follows the slider";
    run.world().SendApplicationPause(true);
    const std::string saved = run.world().GetService<Preferences>()->GetString(StartOperations::kRecordKey);
    const nlohmann::json record = nlohmann::json::parse(saved);
    EXPECT_FLOAT_EQ(record.at("musicVolume").get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(record.at("soundFXVolume").get<float>(), 0.5f);
}

}  // namespace
}  // namespace sw::e2e
