#pragma once
// A painter that draws nothing and keeps what it was asked to draw during the latest frame,
// for tests. Text is measured as if every character were half the line height wide (a
// tenth wider in bold), so layouts are exact and readable in tests.

#include <string>
#include <vector>

#include "platform/ui/ui_painter.h"

namespace sw {

class RecordingUiPainter final : public UiPainter {
public:
    // One draw call in call order; index points into the list of its kind.
    struct Call {
        enum class Kind { Canvas, Quad, Fan, Text } kind;
        size_t index;
        int canvas;  // index into canvases
    };

    void BeginFrame(Vec2 screenSize) override;
    void EndFrame() override {}
    void BeginCanvas(const UiCanvasInfo& canvas) override;
    void EndCanvas() override {}
    void DrawQuad(const UiQuad& quad) override;
    void DrawFan(const UiFan& fan) override;
    void DrawText(const UiText& text) override;
    Vec2 MeasureText(std::string_view text, float size, bool bold) override;

    // What the latest frame drew.
    Vec2 screenSize() const { return screenSize_; }
    int frames() const { return frames_; }
    const std::vector<UiCanvasInfo>& canvases() const { return canvases_; }
    const std::vector<UiQuad>& quads() const { return quads_; }
    const std::vector<UiFan>& fans() const { return fans_; }
    const std::vector<UiText>& texts() const { return texts_; }
    const std::vector<Call>& calls() const { return calls_; }
    // Returns the runs of text drawn, joined with '|' between draw calls.
    std::string JoinedText() const;

private:
    Vec2 screenSize_{0, 0};
    int frames_ = 0;
    std::vector<UiCanvasInfo> canvases_;
    std::vector<UiQuad> quads_;
    std::vector<UiFan> fans_;
    std::vector<UiText> texts_;
    std::vector<Call> calls_;
};

}  // namespace sw
