#include "platform/render/null_renderer.h"

#include "platform/render/render_state.h"

namespace sw {

RenderStatus NullRenderer::Capture(Image& out) {
    out = Image{};
    return RenderStatus::Unsupported;
}

FrameStats NullRenderer::DrawFrame(RenderState& state) {
    // Nothing holds GPU copies, so released handles need no work.
    state.releasedMeshes.clear();
    state.releasedTextures.clear();
    return FrameStats{};
}

}  // namespace sw
