/*
 * Drains SDL's event queue and turns device events into calls on the InputService's keyboard,
 * gamepads and pointer. Pump passes each event through HandleEvent, whose result picks the route:
 * true ends the event here, false sends it on to the listener. Window events do both, updating
 * keys or size before the listener sees them. Open controllers are kept by joystick instance id,
 * the id the service's gamepads use too, so OpenController and CloseController update both sides.
 * Pump has to run before the service's Poll for new events to count in the same frame.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace sw {

namespace {

// Maps SDL's signed 16-bit axis range to about -1..1: 32767 gives 1, while -32768 lands a hair
// beyond -1.
constexpr float kStickScale = 1.0f / 32767.0f;

// The range checks need letters, digits and F-keys to be consecutive in both SDL's codes and Key,
// so SDLK_c, two past SDLK_a, becomes Key::C. Reordering Key would break this silently. Keycodes
// follow the keyboard layout, not the physical key position.
Key ToKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;  // the phone's back key too
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// Writes out only when it returns true, so callers must check the result before reading the
// button.
bool ToButton(Uint8 button, GamepadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::Confirm; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
        default: return false;
    }
}

}  // namespace

// A failed start is not fatal: keyboard, mouse and touch work without the subsystem.
SdlInput::SdlInput(InputService& input) : input_(input) {
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_) {
        log::Info(std::string("input: game controllers unavailable (") + SDL_GetError() + ")");
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

SdlInput::~SdlInput() {
    // Controllers have to be closed while their subsystem is still running.
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetWindowSize(int width, int height) {
    // Keeps each side at 1 px or more, so a reported 0 x 0 is stored and passed on as 1 x 1.
    windowWidth_ = std::max(1, width);
    windowHeight_ = std::max(1, height);
    input_.SetWindowSize(Vec2(windowWidth_, windowHeight_));
}

// Takes a device index, which can shift as devices come and go, and stores the controller under
// its instance id, which stays fixed while it is connected.
void SdlInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A controller opened by the constructor can also be announced by an added event. SDL counts
    // opens, so the second one needs its own close.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(controller);  // already open: drop the extra reference
        return;
    }
    controllers_[id] = controller;
    input_.gamepads().Connect(id);
    const char* name = SDL_GameControllerName(controller);
    log::Info(std::string("input: controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::CloseController(int instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    input_.gamepads().Disconnect(instanceId);
    log::Info("input: controller disconnected");
}

SdlInput::PumpResult SdlInput::Pump() {
    PumpResult result;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A quit request is also an "other" event: it sets the flag, raises otherEvents and still
        // reaches the listener.
        if (event.type == SDL_QUIT) result.quitRequested = true;
        if (HandleEvent(event)) {
            ++result.inputEvents;
        } else {
            ++result.otherEvents;
            if (listener_) listener_(event);
        }
    }
    return result;
}

bool SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are consumed without being forwarded, so a long hold reaches the keyboard
            // source as one down and one up.
            if (event.key.repeat) return true;
            input_.keyboard().SetKey(ToKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.keyboard().ReleaseAll();
            // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user,
            // unlike RESIZED.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetWindowSize(event.window.data1, event.window.data2);
            return false;  // the window's owner wants these too
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is the instance
            // id. The two must not be swapped.
            OpenController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const int id = event.caxis.which;
            auto it = controllers_.find(id);
            if (it == controllers_.end()) return true;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                input_.gamepads().SetTrigger(id, event.caxis.value * kStickScale);
                return true;
            }
            // The event carries one axis, but SetAimStick takes both, so the pair is read from the
            // controller. A stick pushed fully up reads y = -32767, scales to -1 and is sent as
            // +1.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX || event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) {
                const float x = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_RIGHTX) * kStickScale;
                const float y = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_RIGHTY) * kStickScale;
                input_.gamepads().SetAimStick(id, x, -y);  // SDL's stick y grows downward
                return true;
            }
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return true;
            const float x = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_LEFTX) * kStickScale;
            const float y = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_LEFTY) * kStickScale;
            input_.gamepads().SetStick(id, x, -y);  // SDL's stick y grows downward
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton button;
            if (ToButton(event.cbutton.button, button))
                input_.gamepads().SetButton(event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches already arrive as finger events, so their mouse copies would add a second
            // pointer for the same press. Other mouse buttons are consumed without effect.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            input_.OnPointer({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                              kMousePointerId, Vec2(event.button.x, event.button.y)});
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Moves are forwarded with no button held too, which lets the service follow a
            // hovering mouse.
            input_.OnPointer({PointerEvent::Kind::Move, kMousePointerId, Vec2(event.motion.x, event.motion.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window, so they are scaled to pixels to match
            // the mouse. In a 1080 x 1920 window, (0.5, 0.25) becomes (540, 480). The stored size
            // serves when the event's window is not found.
            int width = windowWidth_;
            int height = windowHeight_;
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID))
                SDL_GetWindowSize(window, &width, &height);
            const PointerEvent::Kind kind = event.type == SDL_FINGERDOWN   ? PointerEvent::Kind::Down
                                            : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                         : PointerEvent::Kind::Move;
            input_.OnPointer({kind, static_cast<int64_t>(event.tfinger.fingerId),
                              Vec2(event.tfinger.x * width, event.tfinger.y * height)});
            return true;
        }
        default:
            return false;
    }
}

}  // namespace sw
