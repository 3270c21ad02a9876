#pragma once
// A stand-in renderer that draws nothing but records, per frame, what the GL renderer would
// submit: each enabled camera's batches (mesh, kind, instance count) after culling, the shadow
// batches, particle and trail counts, and the screen items. Tests of batching and of the render
// components read these records; the counts follow the same rules as GlRenderer's draw calls.

#include <vector>

#include "platform/render/render.h"

namespace sw {

struct RecordedBatch {
    MeshId mesh;
    ShaderKind kind = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    DepthTest depthTest = DepthTest::LessEqual;
    int instances = 0;
    std::vector<Color> colors;       // each instance's "_Color"
    std::vector<Vec4> params;        // each instance's first parameter vector (see shader_layout.h)
    std::vector<Vec3> positions;     // each instance's world position
};

struct RecordedCamera {
    CameraId camera;
    CameraProjection projection;
    std::vector<RecordedBatch> batches;
    int visibleObjects = 0;
    int particles = 0;
    int particleRuns = 0;  // particle draws: one per texture and blend
    int trails = 0;        // trails with at least two points
    int labels = 0;        // visible labels with text
};

struct RecordedFrame {
    std::vector<RecordedCamera> cameras;  // in draw order
    int shadowBatches = 0;
    int screenTriangles = 0;              // screen quads, glyphs and fans (two triangles a quad)
    int screenRuns = 0;                   // screen draws: one per run of one texture
    int worldTriangles = 0;               // world quads, fans and text of this frame
    FrameStats stats;                     // drawCalls as GlRenderer would count them
};

class RecordingRenderer final : public Renderer {
public:
    RecordingRenderer() = default;
    const char* backendName() const override { return "recording"; }
    bool drawsPixels() const override { return true; }
    // Returns Unsupported: nothing is drawn.
    RenderStatus Capture(Image& out) override;

    // Returns every recorded frame, oldest first.
    const std::vector<RecordedFrame>& frames() const { return frames_; }
    // Returns the last recorded frame (an empty one before the first Render).
    const RecordedFrame& lastFrame() const;
    void ClearRecords() { frames_.clear(); }

protected:
    FrameStats DrawFrame(RenderState& state) override;

private:
    std::vector<RecordedFrame> frames_;
};

}  // namespace sw
