#pragma once
// The OpenGL 3.3 core renderer, on the context of an SdlWindow (a visible window or offscreen).
// Per frame: one shadow map from the sun (by quality preset), then each enabled camera in depth
// order — sky gradient, instanced mesh batches (opaque, special depth tests, blended), particles,
// trails, world text — into a scene target at the resolution scale (multisampled when the preset
// asks), resolved into the output, then the screen overlay (text, quads, debug overlay) at full
// resolution. Meshes share draws through a corner atlas (corner_draws.h). A visible window gets
// the output blitted to its back buffer (call its Present).
// Lights and lit colours are exposed as exposure.h says, so no light drives a frame to white.
// Library-free header; GL lives in gl_renderer*.cpp.

#include <memory>
#include <string>

#include "platform/render/render.h"

namespace sw {

class SdlWindow;

// Outcome of creating the GL renderer.
struct GlRendererResult {
    RenderStatus status = RenderStatus::Ok;
    std::string message;  // shader log or missing feature
};

class GlRenderer final : public Renderer {
public:
    // Creates the renderer on the window's (current) context; output size = the drawable size.
    static std::unique_ptr<GlRenderer> Create(SdlWindow& window, GlRendererResult* result = nullptr);
    ~GlRenderer() override;

    const char* backendName() const override { return "gl"; }
    bool drawsPixels() const override { return true; }
    // Copies the last frame's output (rows top first).
    RenderStatus Capture(Image& out) override;
    // Waits until the GPU has finished every submitted frame (benchmarks time whole frames).
    void Finish();
    // Returns "GL version | renderer" of the context.
    std::string deviceDescription() const;
    // Merges shadow casters, and scene batches that differ only in their mesh, of the same corner
    // count into one draw each (the default); off, each mesh draws on its own (the same picture,
    // more draws).
    void SetMeshMerging(bool on);
    // Consecutive runs of the screen overlay share draws (on) or draw one by one; the same pixels.
    void SetOverlayMerging(bool on);

protected:
    FrameStats DrawFrame(RenderState& state) override;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
