#pragma once
// The interface painter on the render service. Screen canvases become screen quads, fans and
// text: the toolkit's screen points are the renderer's output pixels (origin bottom-left, y
// up, counter-clockwise turns), so positions pass through unchanged; quads' pivots are turned
// into the renderer's 0..1 of the rectangle, and text is anchored at its line bottom. World
// canvases become world quads, fans and text, placed by the canvas matrix.
//
// Textures: a sprite (image resource path) goes through the lookup the installer gives (texture
// assets through the render system, see ui_rendering.h) once per path; when it yields none
// the image falls back to its shape, then to flat colour. Procedural shapes (circle, ring,
// rounded rectangle, arrow) are white coverage textures made on first use and sampled over uv
// 0..1 of the whole image, so fills cut them like sprites; rings and rounded rectangles get
// one texture per step of the whole rectangle's aspect ratio, so their thickness and corners
// keep their proportions. Bold runs use the renderer's default bold font (the regular one when
// that is missing).
//
// Frame: UiSystem::Draw calls it inside the render system's overlay pass (ui_rendering.h), so
// every item is queued for the frame about to be drawn.
//
// Limits: world text is lifted onto its line bottom by the regular default font's descent;
// the shape textures stay with the renderer until it goes (a few, each at most 256 KiB).

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/render/render.h"
#include "platform/ui/ui_painter.h"

namespace sw {

class RendererUiPainter final : public UiPainter {
public:
    // Resolves an image resource path to a texture; none when it cannot be loaded.
    using SpriteLookup = std::function<TextureId(const std::string& path)>;

    // Draws on renderer; without a lookup, sprites draw as their shape or flat colour.
    explicit RendererUiPainter(Renderer& renderer, SpriteLookup sprites = {});
    ~RendererUiPainter() override;
    RendererUiPainter(const RendererUiPainter&) = delete;
    RendererUiPainter& operator=(const RendererUiPainter&) = delete;

    void BeginFrame(Vec2 screenSize) override;
    void EndFrame() override {}
    void BeginCanvas(const UiCanvasInfo& canvas) override;
    void EndCanvas() override {}
    void DrawQuad(const UiQuad& quad) override;
    void DrawFan(const UiFan& fan) override;
    void DrawText(const UiText& text) override;
    Vec2 MeasureText(std::string_view text, float size, bool bold) override;

    // Returns the texture of a sprite path (looked up once; none when it did not load).
    TextureId SpriteTexture(const std::string& path);
    // Returns the texture of a procedural shape for a whole rectangle of size (any units;
    // only the aspect ratio counts); none for UiShape::None.
    TextureId ShapeTexture(UiShape shape, Vec2 size);
    // Returns the font of regular or bold runs (none without fonts).
    FontId FontFor(bool bold);

private:
    TextureId TextureOf(const std::string& sprite, UiShape shape, Vec2 wholeSize);
    Vec3 ToWorld(Vec2 canvasPoint) const;
    float WorldDescent();

    Renderer& renderer_;
    SpriteLookup lookup_;
    std::unordered_map<std::string, TextureId> sprites_;
    std::map<std::tuple<UiShape, int, int>, TextureId> shapes_;  // shape, texture width, height
    bool world_ = false;       // the current canvas is a world canvas
    Mat4 canvasToWorld_{1.0f};
    float descent_ = -1.0f;    // line bottom below the baseline over line height; < 0: not read yet
};

}  // namespace sw
