#pragma once
// The game window and its OpenGL 3.3 core context (SDL2). Also runs with no display at all: with
// offscreen set (or no display available) it uses SDL's offscreen video driver, which gives an
// EGL context that Mesa's llvmpipe renders — the same frames, for screenshots in CI.
//
// Frame: at the start of a frame the window's events are read (close, focus, background, resize,
// F11 fullscreen, F3 overlay toggle). One pump reads SDL's queue for the whole application: this
// window's PumpEvents, which handles the window's events and hands the others to its listeners
// (e.g. SdlInput::HandleEvent), so F3 and F11 reach the window before input sees the keys.
// TakeEvents then returns what happened. After rendering, Present swaps and waits for the target frame rate when
// vertical sync is off.
// Library-free header: SDL_Event is only forward-declared.

#include <functional>
#include <memory>
#include <string>

#include "platform/render/render_types.h"

union SDL_Event;

namespace sw {

struct WindowOptions {
    std::string title = "Stormwalk";
    int width = 540;            // [px] portrait by default
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool offscreen = false;     // no display: SDL's offscreen driver; the window is never shown
    bool vsync = true;
    int targetFrameRate = 60;   // frames per second when vsync is off; 0 = unbounded
    int multisample = 0;        // samples of the default framebuffer (the renderer does its own AA)
};

// What happened to the window since the last pump.
struct WindowEvents {
    bool quitRequested = false;      // the window was closed (send the application quit)
    bool focusLost = false;          // lost focus or minimised (send application pause true)
    bool focusGained = false;        // regained (send application pause false)
    bool resized = false;            // drawable size changed
    bool debugOverlayToggled = false; // F3 went down
};

// Outcome of opening a window.
struct WindowResult {
    RenderStatus status = RenderStatus::Ok;
    std::string message;
};

class SdlWindow {
public:
    // Called with every event the window does not consume itself.
    using EventListener = std::function<void(const SDL_Event&)>;

    // Opens the window and makes its GL context current; null with a reason on failure.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, WindowResult* result = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Returns whether the window draws to no display (offscreen driver).
    bool offscreen() const;
    // Returns the drawable size [px] (the renderer's output size).
    IVec2 drawableSize() const;
    // Returns "GL version | renderer" of the context.
    std::string glDescription() const;

    // Sets vertical sync; false if the driver refused.
    bool SetVsync(bool on);
    // Sets the frame rate cap used when vsync is off [fps, 0 = none].
    void SetTargetFrameRate(int framesPerSecond);
    // Switches between windowed and desktop fullscreen.
    void SetFullscreen(bool on);
    bool fullscreen() const;

    // Adds a listener for events the window does not consume (PumpEvents only).
    void AddEventListener(EventListener listener);
    // Reads SDL's queue: window events are handled (see TakeEvents), the others go to the listeners.
    void PumpEvents();
    // Handles one event read by another pump; returns true when it was the window's.
    bool HandleEvent(const SDL_Event& event);
    // Returns what happened to the window since the last call, and forgets it.
    WindowEvents TakeEvents();
    // Shows the back buffer, then waits out the rest of the frame when capped.
    void Present();

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
