/*
 * Each pulse goes to whatever controllers are attached at that moment: Render updates SDL, lets
 * Refresh bring the handle map in line, then sends RumbleFor's result to each handle. The map owns
 * its handles, which are closed in Refresh on detachment or in the destructor. Silence uses the
 * map as the last Render left it.
 */
#include "platform/device/sdl_rumble_haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr uint32_t kMinimumMilliseconds = 20;

Uint16 Motor(float strength) {
    // Clamping first keeps the product within 16 bits; 1.0 gives 65535.
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

RumbleCommand RumbleFor(const HapticEvent& event) {
    // Intensity 0.8, sharpness 0.25 and 0.01 s give low 39321, high 13107 and 10 ms, raised to 20.
    const uint32_t ms = static_cast<uint32_t>(std::lround(std::max(0.0f, event.duration) * 1000.0f));
    return {Motor(event.intensity * (1.0f - event.sharpness)), Motor(event.intensity * event.sharpness),
            std::max(kMinimumMilliseconds, ms)};
}

SdlRumbleHaptics::SdlRumbleHaptics() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

SdlRumbleHaptics::~SdlRumbleHaptics() {
    // Handles are closed before the subsystem they depend on is quit.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumbleHaptics::Refresh() {
    std::erase_if(controllers_, [](auto& entry) {
        if (SDL_GameControllerGetAttached(entry.second)) return false;
        SDL_GameControllerClose(entry.second);
        return true;
    });
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Device indices shift as controllers come and go; the instance id stays, so it is the
        // key.
        const int id = SDL_JoystickGetDeviceInstanceID(i);
        if (controllers_.count(id)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_[id] = c;
    }
}

void SdlRumbleHaptics::Render(const HapticEvent& event) {
    lastCount_ = 0;
    if (!started_) return;
    SDL_GameControllerUpdate();
    Refresh();
    const RumbleCommand r = RumbleFor(event);
    for (auto& [id, c] : controllers_)
        if (SDL_GameControllerRumble(c, r.low, r.high, r.milliseconds) == 0) ++lastCount_;
}

void SdlRumbleHaptics::Silence() {
    for (auto& [id, c] : controllers_) SDL_GameControllerRumble(c, 0, 0, 0);
}

}  // namespace sw
