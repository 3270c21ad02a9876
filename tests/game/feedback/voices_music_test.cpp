// Voices: a line is dropped while another plays unless the speaker's side is in a fight, the
// dead player says nothing, slow motion halves a cast voice's pitch line after line, and the
// painting sound loops. Music: one track per stage type, kept when asked again, fading once
// ended, silent but running while switched off, at the slow-motion pitch in slow motion.

#include <gtest/gtest.h>

#include "characters/enemy_controller.h"
#include "characters/side_kick_controller.h"
#include "core/give_me_the_music.h"
#include "feedback/colorable_voices.h"
#include "feedback/enemy_voices.h"
#include "feedback/player_voice.h"
#include "feedback/side_kick_voices.h"
#include "level/game_play_manager.h"
#include "sound_world.h"

namespace sw {
namespace {

using testing::SoundWorld;

// Builds one authored line. The clip list gets a single name, so a voice that takes an entry from
// it can only end up with this clip.
AudioClips Line(int id, const std::string& clip, bool loop = false) {
    AudioClips e;
    e.id = id;
    e.clip = {clip};
    e.loop = loop;
    return e;
}

const std::string kLine = "Sounds/Voices/Enemy/Call1";

struct VoiceScene {
    SoundWorld s;
    GamePlayManager* gpm = nullptr;
    testing::PlayerStandIn* player = nullptr;
    Object* cast = nullptr;  // inactive: holds the enemies and sidekicks the player sees

    explicit VoiceScene(const std::string& name) : s(name) {
        Object* level = s.world().CreateObject("GamePlay");
        // The object is switched off before the manager is added, as the scene needs the manager
        // only to lead the cast voices to the player.
        level->SetActive(false);
        gpm = level->AddComponent<GamePlayManager>();
        player = s.world().CreateObject("Player")->AddComponent<testing::PlayerStandIn>();
        gpm->_playerController = player;
        cast = s.world().CreateObject("Cast");
        cast->SetActive(false);
    }
    template <class V>
    V* Voice() {
        auto* v = s.world().CreateObject("Voice")->AddComponent<V>();
        v->AudioList = {Line(0, kLine), Line(1, kLine)};
        // The check is made at compile time, so voices that do not derive from CastVoices need no
        // SetGamePlayManager.
        if constexpr (std::is_base_of_v<CastVoices, V>) v->SetGamePlayManager(gpm);
        return v;
    }
};

TEST(Voices, ALineWaitsForTheLastUnlessTheSpeakersSideIsFighting) {
    VoiceScene v("voices-overlap");
    auto* enemy = v.Voice<EnemyVoices>();
    auto* side = v.Voice<SideKickVoices>();
    auto* player = v.Voice<PlayerVoice>();
    // Voice does not fill this field; through it the player's voice learns of the death further
    // down.
    player->_player = v.player;
    for (Voices* voice : std::initializer_list<Voices*>{enemy, side, player}) {
        voice->Speech(0);
        voice->Speech(1);
    }
    const auto& starts = v.s.mix().starts();
    EXPECT_EQ(starts.size(), 3u) << "with nobody around, a second line is dropped";

    // One enemy and one sidekick in the player's lists make the fight. Their object is inactive,
    // so they only count as list entries.
    v.player->_enemies.emplace_back(v.cast->AddComponent<EnemyController>());
    v.player->_sideKicks.emplace_back(v.cast->AddComponent<SideKickController>());
    for (Voices* voice : std::initializer_list<Voices*>{enemy, side, player}) voice->Speech(1);
    EXPECT_EQ(v.s.mix().starts().size(), 5u) << "enemy and sidekick lines overlap in a fight; the player's never";

    v.player->_death = true;
    // The running line is stopped first; otherwise the request would be dropped for overlapping
    // and would prove nothing about death.
    player->StopTalking();
    player->Speech(0);
    EXPECT_EQ(v.s.mix().starts().size(), 5u) << "the dead player says nothing";

    v.s.g->gameData->soundOn = false;
    v.s.Frames(1);
    EXPECT_FALSE(enemy->_source->isPlaying()) << "switched off: voices stop on the next frame";
}

TEST(Voices, SlowMotionHalvesACastVoicesPitchEachLine) {
    VoiceScene v("voices-slow");
    auto* enemy = v.Voice<EnemyVoices>();
    auto* player = v.Voice<PlayerVoice>();
    player->_player = v.player;
    v.s.g->slowMotionEffect = true;
    enemy->Speech(0);
    EXPECT_FLOAT_EQ(enemy->_source->pitch(), 0.5f);
    // Without the stop the next line would be dropped and the pitch would stay at 0.5. Each
    // started line halves the current pitch: 1, 0.5, 0.25.
    enemy->StopTalking();
    enemy->Speech(0);
    EXPECT_FLOAT_EQ(enemy->_source->pitch(), 0.25f) << "it compounds while slow motion lasts";
    player->Speech(0);
    EXPECT_FLOAT_EQ(player->_source->pitch(), 1.0f) << "the player's voice keeps its pitch";
    // The pitch goes back with the next line spoken, so another line has to start before it can be
    // read.
    v.s.g->slowMotionEffect = false;
    enemy->StopTalking();
    enemy->Speech(0);
    EXPECT_FLOAT_EQ(enemy->_source->pitch(), 1.0f);
}

TEST(Voices, ThePaintingSoundLoopsOnTheColorableVoice) {
    VoiceScene v("voices-paint");
    auto* paint = v.Voice<ColorableVoices>();
    paint->AudioList = {Line(0, "Sounds/Effects/PaintSpray", true), Line(1, "Sounds/Pickups/SuccessDing")};
    paint->Speech(0);
    v.s.Frames(300);  // five seconds: longer than the loop
    EXPECT_TRUE(paint->_source->isPlaying());
    EXPECT_TRUE(paint->_source->loop());
    paint->Speech(1);
    EXPECT_EQ(v.s.mix().starts().size(), 1u) << "nothing over a colorable line";
    paint->StopTalking();
    paint->Speech(1);
    EXPECT_EQ(v.s.mix().starts().back().clip.find("SuccessDing") != std::string::npos, true);
}

// Two tracks whose place in the list is the stage type: 0 is Explore and 1 is ZombieChase, each
// authored at volume 0.5.
struct MusicScene {
    SoundWorld s;
    GiveMeTheMusic* music = nullptr;
    explicit MusicScene(const std::string& name) : s(name) {
        music = s.world().CreateObject("Music")->AddComponent<GiveMeTheMusic>();
        for (const char* clip : {"Sounds/Music/Explore", "Sounds/Music/ZombieChase"}) {
            stageMusic m;
            m.music.clip = clip;
            m.music.volume = 0.5f;
            music->stageMusics.push_back(m);
        }
        s.g->gameConfig->slowMoPitch = 0.6f;
    }
    size_t Starts() { return s.mix().starts().size(); }
};

TEST(Music, ATrackPerStageTypeKeptWhenAskedAgain) {
    MusicScene m("music-track");
    m.s.g->gameData->musicVolume = 0.8f;
    m.music->PlayMusic(1);
    EXPECT_EQ(m.music->audioSource->clip(), "Sounds/Music/ZombieChase");
    EXPECT_TRUE(m.music->audioSource->loop());
    // The authored volume times the player's setting: 0.5 × 0.8 = 0.4.
    EXPECT_FLOAT_EQ(m.music->audioSource->volume(), 0.4f);
    m.s.Frames(10);
    m.music->PlayMusic(1);
    EXPECT_EQ(m.Starts(), 1u) << "the same track playing on is not restarted";
    m.music->PlayMusic(0);
    EXPECT_EQ(m.Starts(), 2u);
    // Once ended, the track no longer counts as playing on, so asking for the same one starts it
    // again.
    m.music->EndMusic();
    m.music->PlayMusic(0);
    EXPECT_EQ(m.Starts(), 3u) << "an ending track starts over";
    m.music->PlayMusic(7);  // past the authored list: the music stays as it is
    m.s.Frames(1);
    EXPECT_EQ(m.Starts(), 3u);
    EXPECT_EQ(m.music->audioSource->clip(), "Sounds/Music/Explore");
    // The full 0.4 also shows that the fade begun by EndMusic did not carry over to the restarted
    // track.
    EXPECT_FLOAT_EQ(m.music->audioSource->volume(), 0.4f);
}

TEST(Music, EndFadesSwitchSilencesAndSlowMotionLowersThePitch) {
    MusicScene m("music-fade");
    m.music->PlayMusic(0);
    m.s.Frames(1);
    m.music->EndMusic();
    m.s.Frames(60);  // one second: v × (1 − 0.35/60)^60
    // The fade takes a share of what is left on each frame, so it never reaches zero in one step:
    // 0.5 × 0.704 is about 0.352 after a second.
    EXPECT_NEAR(m.music->audioSource->volume(), 0.5f * std::pow(1.0f - 0.35f / 60.0f, 60.0f), 1e-3f);
    m.music->PlayMusic(0);
    m.s.Frames(1);
    EXPECT_FLOAT_EQ(m.music->audioSource->volume(), 0.5f);

    m.s.g->gameData->music = false;
    m.s.Frames(1);
    EXPECT_FLOAT_EQ(m.music->audioSource->volume(), 0.0f);
    EXPECT_TRUE(m.music->audioSource->isPlaying()) << "switched off, the track runs on silently";
    m.s.g->gameData->music = true;
    m.s.g->gameData->musicVolume = 0.5f;  // the pause panel's slider
    m.s.Frames(1);
    // The slider is read while the track plays, with no new PlayMusic: 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(m.music->audioSource->volume(), 0.25f);

    // The music's pitch follows the flag on the next frame, whereas a cast voice changes its pitch
    // when it starts a line.
    m.s.g->slowMotionEffect = true;
    m.s.Frames(1);
    EXPECT_FLOAT_EQ(m.music->audioSource->pitch(), 0.6f);
    m.s.g->slowMotionEffect = false;
    m.s.Frames(1);
    EXPECT_FLOAT_EQ(m.music->audioSource->pitch(), 1.0f);
}

}  // namespace
}  // namespace sw
