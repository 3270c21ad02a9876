/*
 * Opens a window first and then a GL renderer on it; if either step fails, that step's status and
 * message are kept and the null renderer takes over, so the result has a renderer on every path.
 */
#include "platform/render/render_factory.h"

#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"

namespace sw {

RenderCreateResult CreateRenderBackend(const RenderOptions& options) {
    RenderCreateResult result;
    if (options.backend != RenderBackendChoice::Null) {
        WindowOptions wo = options.window;
        wo.offscreen = options.backend == RenderBackendChoice::Offscreen;
        WindowResult wr;
        result.window = SdlWindow::Open(wo, &wr);
        if (result.window) {
            GlRendererResult gr;
            result.renderer = GlRenderer::Create(*result.window, &gr);
            if (!result.renderer) {
                result.status = gr.status;
                result.message = gr.message;
                // Dropped with the failed renderer, because RenderSystem would otherwise set the
                // null renderer's output size from this window instead of from the options.
                result.window.reset();
            }
        } else {
            result.status = wr.status;
            result.message = wr.message;
        }
    }
    if (!result.renderer) {
        result.renderer = std::make_unique<NullRenderer>();
        result.renderer->SetOutputSize(options.window.width, options.window.height);
        result.backend = "null";
    } else {
        result.backend = result.window->offscreen() ? "gl offscreen" : "gl window";
    }
    return result;
}

}  // namespace sw
