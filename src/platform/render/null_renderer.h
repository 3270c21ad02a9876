#pragma once
// The headless renderer: keeps the whole render state (handles, parameters, particles, trails,
// text metrics, camera maths) like every backend, and draws nothing. Render() returns empty stats;
// screen text and quads are dropped when queued. Used by --headless runs and engine tests.

#include "platform/render/render.h"

namespace sw {

class NullRenderer final : public Renderer {
public:
    NullRenderer() = default;
    const char* backendName() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    // Returns Unsupported: nothing is drawn.
    RenderStatus Capture(Image& out) override;

protected:
    FrameStats DrawFrame(RenderState& state) override;
};

}  // namespace sw
