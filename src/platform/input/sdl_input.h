#pragma once
// The SDL2 device backend of the input service: reads SDL's event queue and
// feeds the service's keyboard, gamepads (SDL game controllers, hot-plugged) and
// pointer (mouse and touch; touches synthesised as mouse events are ignored).
// Events that are not input (window, quit, application life cycle) go to an
// optional listener, so that one pump serves the whole application.
// Frame stage: Pump() runs at the start of the world's PollInput step, before
// InputService::Poll(). Needs SDL's event subsystem; it starts the game
// controller subsystem itself (SDL counts the starts).

#include <functional>
#include <map>

#include "platform/input/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace sw {

class SdlInput {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    struct PumpResult {
        int inputEvents = 0;        // events that fed the input service
        int otherEvents = 0;        // events handed to the listener (or dropped without one)
        bool quitRequested = false; // SDL_QUIT was seen
    };

    // Starts SDL's game-controller subsystem and opens the controllers present.
    explicit SdlInput(InputService& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Sets who receives the events that are not input.
    void SetEventListener(EventListener listener) { listener_ = std::move(listener); }
    // Sets the window size used when a window cannot be looked up for a touch [px].
    void SetWindowSize(int width, int height);

    // Reads every pending event.
    PumpResult Pump();
    // Handles one event; returns true when it was input.
    bool HandleEvent(const SDL_Event& event);

    // Returns true when SDL's game-controller subsystem started.
    bool controllersAvailable() const { return controllersStarted_; }

private:
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    InputService& input_;
    EventListener listener_;
    bool controllersStarted_ = false;
    int windowWidth_ = 1080;
    int windowHeight_ = 1920;
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
};

}  // namespace sw
