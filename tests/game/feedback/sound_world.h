#pragma once
// The shipped world mixing its sound in memory (as --audio-out runs do), with the process-wide
// holder made from its template: the effect player with its authored list, sound on.

#include <memory>
#include <string>

#include "core/game_config.h"
#include "core/game_datas.h"
#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixing_audio.h"
#include "play/player_state.h"
#include "support/game_world.h"

namespace sw::testing {

// A player that only is: alive or dead, with its lists of enemies and sidekicks.
class PlayerStandIn : public PlayerState {
public:
    void Setup() override {}
    void PlayerSmash() override {}
    void CutSceneEnter() override {}
    void CutSceneExit() override {}
    void Hit(float) override {}
    void GetHit(float, Vec3, bool, bool, bool, bool, float) override {}
    void ZombieEating(float) override {}
    void ReloadBtn() override {}
    void PourPaintBtn() override {}
    void FireLockAfterPlayerStop() override {}
    void FPSModeEnter() override {}
    void FPSModeExit() override {}
    void CrouchPlayer() override {}
    void UnCrouchPlayer() override {}
};

struct SoundWorld {
    GameWorld game;
    GlobalVars* g = nullptr;
    MakeNoise* noise = nullptr;

    explicit SoundWorld(const std::string& prefix) : game(MixedOptions(prefix)) {
        g = &game.globals();
        noise = g->object().GetComponentInChildren<MakeNoise>();
        g->gameData->soundOn = true;
        g->gameData->music = true;
        g->gameData->soundFXVolume = 1;
        g->gameData->musicVolume = 1;
        Frames(1);
    }
    static AppOptions MixedOptions(const std::string& prefix) {
        AppOptions o = GameOptions(prefix);
        o.audioOut = o.dataDir + "/unused.wav";  // asks for the mixing backend; nothing is written
        return o;
    }
    World& world() { return game.world(); }
    MixingAudio& mix() { return *dynamic_cast<MixingAudio*>(world().GetService<AudioService>()); }
    void Frames(int n) { RunFrames(world(), n); }
    // The pool's sources that are playing.
    int Playing() const {
        int n = 0;
        for (auto& s : noise->_sources) n += s && s->isPlaying();
        return n;
    }
};

}  // namespace sw::testing
