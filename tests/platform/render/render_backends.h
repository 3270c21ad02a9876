#pragma once
// Test helper: makes each renderer backend for contract suites. The GL backend needs an OpenGL 3.3
// core context; it comes from SDL's offscreen driver (EGL, Mesa llvmpipe), so no display is needed.
// When no context can be made, GL cases skip with the reason.

#include <memory>
#include <string>

#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/sdl_window.h"

namespace sw::testing {

enum class Backend { Null, Gl };

inline const char* BackendName(Backend b) { return b == Backend::Null ? "Null" : "Gl"; }

// Owns a renderer and, for GL, its offscreen window (declared first, so destroyed after the renderer).
struct RendererHandle {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
    std::string skipReason;  // set when the backend could not be made
    Renderer* operator->() { return renderer.get(); }
    Renderer& operator*() { return *renderer; }
};

inline RendererHandle MakeBackend(Backend b, int width = 96, int height = 96) {
    RendererHandle h;
    if (b == Backend::Null) {
        h.renderer = std::make_unique<NullRenderer>();
        h.renderer->SetOutputSize(width, height);
        return h;
    }
    WindowOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.vsync = false;
    WindowResult wr;
    h.window = SdlWindow::Open(options, &wr);
    if (!h.window) {
        h.skipReason = "no offscreen GL context: " + wr.message;
        return h;
    }
    GlRendererResult gr;
    auto gl = GlRenderer::Create(*h.window, &gr);
    if (!gl) {
        h.skipReason = "GL renderer failed: " + gr.message;
        return h;
    }
    gl->SetOutputSize(width, height);
    h.renderer = std::move(gl);
    return h;
}

}  // namespace sw::testing
