/*
 * Stores a copy of each canvas, quad, fan and text it is given, plus one list of calls that
 * preserves their order across kinds. BeginFrame empties the lists, so results must be read before
 * the next frame starts.
 */
#include "platform/ui/recording_ui_painter.h"

namespace sw {

namespace {

// Counts UTF-8 code points (continuation bytes are skipped).
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void RecordingUiPainter::BeginFrame(Vec2 screenSize) {
    screenSize_ = screenSize;
    // The frame count is the one value that accumulates across frames.
    ++frames_;
    canvases_.clear();
    quads_.clear();
    fans_.clear();
    texts_.clear();
    calls_.clear();
}

void RecordingUiPainter::BeginCanvas(const UiCanvasInfo& canvas) {
    canvases_.push_back(canvas);
    calls_.push_back({Call::Kind::Canvas, canvases_.size() - 1, static_cast<int>(canvases_.size()) - 1});
}

void RecordingUiPainter::DrawQuad(const UiQuad& quad) {
    quads_.push_back(quad);
    // The item is pushed first, so size minus one is its index. The canvas is the latest one
    // begun, or -1 if none has begun this frame.
    calls_.push_back({Call::Kind::Quad, quads_.size() - 1, static_cast<int>(canvases_.size()) - 1});
}

void RecordingUiPainter::DrawFan(const UiFan& fan) {
    fans_.push_back(fan);
    calls_.push_back({Call::Kind::Fan, fans_.size() - 1, static_cast<int>(canvases_.size()) - 1});
}

void RecordingUiPainter::DrawText(const UiText& text) {
    texts_.push_back(text);
    calls_.push_back({Call::Kind::Text, texts_.size() - 1, static_cast<int>(canvases_.size()) - 1});
}

Vec2 RecordingUiPainter::MeasureText(std::string_view text, float size, bool bold) {
    // Three characters at size 20 measure 30 wide, or 33 in bold.
    const float perChar = size * (bold ? 0.55f : 0.5f);
    return {perChar * static_cast<float>(CodePoints(text)), size};
}

std::string RecordingUiPainter::JoinedText() const {
    std::string out;
    for (size_t i = 0; i < texts_.size(); ++i) {
        if (i) out += '|';
        out += texts_[i].text;
    }
    return out;
}

}  // namespace sw
