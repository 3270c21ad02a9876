/*
 * Turns animation events into sounds and, for footsteps, into wear on the player record. Both
 * hooks call FindPartners first, so the references are looked up on the first event, not at
 * creation.
 */
#include "feedback/animation_soun_events.h"

#include <algorithm>

#include "core/game_config.h"
#include "core/game_datas.h"
#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "play/level_services.h"
#include "play/player_state.h"

namespace sw {

void AnimationSounEvents::FindPartners() {
    if (found_) return;
    // Set before the lookups, so a partner missing on the first event is not searched for again;
    // the hooks test each reference for null.
    found_ = true;
    _gamePlayManager = LevelServices::Of(world());
    _makeNoise = world().FindObjectOfType<MakeNoise>();
    _playerController = object().GetComponent<PlayerState>();
}

void AnimationSounEvents::Drop() {
    FindPartners();
    if (_makeNoise) _makeNoise->PlaySFX(kDropSfx);
}

void AnimationSounEvents::FootStep() {
    FindPartners();
    // Without a PlayerState on this object, a step makes no sound and causes no wear.
    if (!_playerController) return;
    if (_makeNoise) _makeNoise->PlaySFX(kFootStepSfx);
    GlobalVars* g = world().FindObjectOfType<GlobalVars>();
    if (g && g->gameData && g->gameConfig) {
        GameDatas& d = *g->gameData;
        const DynamicConfig& c = g->gameConfig->dynamicConfig;
        // Progress stops at zero: 0.01 less a step of 0.02 gives 0.
        d.speedProgress = std::max(0.0f, d.speedProgress - c.speedDowner);
        d.staminaProgress = std::max(0.0f, d.staminaProgress - c.staminaDowner);
    }
    // Called after the wear so that the update can see the lowered values.
    if (_gamePlayManager) _gamePlayManager->UpdatePlayerStats();
}

void AnimationSounEvents::Describe(TypeBuilder<AnimationSounEvents>& t) {
    t.Field("_gamePlayManager", &AnimationSounEvents::_gamePlayManager);
    t.Field("_makeNoise", &AnimationSounEvents::_makeNoise);
    t.Field("_playerController", &AnimationSounEvents::_playerController);
    t.Op("FootStep", &AnimationSounEvents::FootStep);
    t.Op("Drop", &AnimationSounEvents::Drop);
}

}  // namespace sw
