#pragma once
// What the interface toolkit draws through. UiSystem::Draw (from Present, or from the render
// system's overlay pass) lays out every active canvas and calls, per frame: BeginFrame, then
// per canvas BeginCanvas, its quads, fans and text in draw order (parents before children,
// siblings in order), EndCanvas; then EndFrame.
// Backends: RendererUiPainter (the render service, installed by InstallUiRendering in
// ui_rendering.h) and RecordingUiPainter (tests read what was drawn).

#include <string_view>

#include "platform/ui/ui_types.h"

namespace sw {

class UiPainter {
public:
    virtual ~UiPainter() = default;

    // Starts a frame for a window of screenSize [px].
    virtual void BeginFrame(Vec2 screenSize) = 0;
    // Ends the frame; nothing more is drawn until the next BeginFrame.
    virtual void EndFrame() = 0;

    // Starts the draw calls of one canvas.
    virtual void BeginCanvas(const UiCanvasInfo& canvas) = 0;
    virtual void EndCanvas() = 0;

    // Draws a turned, coloured, optionally textured rectangle.
    virtual void DrawQuad(const UiQuad& quad) = 0;
    // Draws a triangle fan (radial fills).
    virtual void DrawFan(const UiFan& fan) = 0;
    // Draws one run of text.
    virtual void DrawText(const UiText& text) = 0;
    // Returns the width and height of one run of text at line height size (same units).
    virtual Vec2 MeasureText(std::string_view text, float size, bool bold) = 0;
};

}  // namespace sw
