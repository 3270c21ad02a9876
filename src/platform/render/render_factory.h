#pragma once
// Makes the renderer a run draws with, and its window: OpenGL on an SDL window (or SDL's
// offscreen driver) when asked for and available, otherwise NullRenderer with the reason.
// The application chooses from its flags and hands the result to RenderSystem::Install.

#include <memory>
#include <string>

#include "platform/render/render.h"
#include "platform/render/sdl_window.h"

namespace sw {

// Which renderer a run draws with.
enum class RenderBackendChoice {
    Null,       // headless: draws nothing, costs nothing
    Window,     // a window with OpenGL; with no display it falls back to Offscreen
    Offscreen,  // OpenGL with no display (screenshots), SDL's offscreen driver
};

struct RenderOptions {
    RenderBackendChoice backend = RenderBackendChoice::Window;
    WindowOptions window;  // size, title, vsync, frame rate cap
};

struct RenderCreateResult {
    std::unique_ptr<SdlWindow> window;       // null for the null renderer
    std::unique_ptr<Renderer> renderer;      // never empty
    RenderStatus status = RenderStatus::Ok;  // Unsupported: OpenGL failed, the null renderer is in place
    std::string message;                     // why OpenGL failed
    std::string backend;                     // "null", "gl window", "gl offscreen"
};

// Creates the renderer (and window) the options ask for; the null renderer gets the
// options' window size as its output size.
RenderCreateResult CreateRenderBackend(const RenderOptions& options);

}  // namespace sw
