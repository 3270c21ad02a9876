#pragma once
// A font's glyphs rasterised into one RGBA atlas (white, coverage in alpha), on demand, and text
// laid out from it. FreeType behind a pimpl; the header is library-free. The atlas keeps a white
// texel block so flat screen quads share its texture (and its draw call) with text.
// Limits: one rasterised size per font (drawn sizes scale it); a 1024 × 1024 atlas (glyphs that do
// not fit are skipped); left-to-right scripts without shaping.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/render_types.h"

namespace sw {

struct GlyphInfo {
    Vec2 uvMin{0, 0};   // atlas coordinates, v up (v 0 = the image's bottom row)
    Vec2 uvMax{0, 0};
    Vec2 size{0, 0};    // bitmap size [px at the rasterised size]
    Vec2 bearing{0, 0}; // left of the pen, top above the baseline [px]
    float advance = 0;  // [px]
};

// One glyph placed by the layout: a rectangle relative to the anchor, y up, at the requested size.
struct GlyphQuad {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 uvMin{0, 0};
    Vec2 uvMax{0, 0};
};

class FontAtlas {
public:
    // Loads a font file; on failure returns null and fills status and message.
    static std::unique_ptr<FontAtlas> Load(const FontDesc& desc, RenderStatus& status, std::string& message);
    ~FontAtlas();

    // Returns the glyph of a code point, rasterising it on first use (unknown ones map to '?').
    const GlyphInfo& Glyph(char32_t codePoint);
    // Returns the line height at the rasterised size [px].
    float lineHeight() const;
    // Returns how far the line box reaches below the baseline at the rasterised size [px, >= 0].
    float descent() const;
    int pixelSize() const;
    // Returns the atlas; version() changes whenever new glyphs were added.
    const Image& image() const;
    uint32_t version() const;
    // Returns an atlas coordinate of a fully white texel.
    Vec2 whiteUv() const;

    // Returns the extent of UTF-8 text drawn with lines of height size [px].
    TextExtent Measure(std::string_view utf8, float size);
    // Appends the glyph quads of UTF-8 text at line height size; the anchor is the first line's
    // baseline at the alignment point. Lines go down (negative y).
    void Layout(std::string_view utf8, float size, TextAlign align, std::vector<GlyphQuad>& out);

private:
    struct Impl;
    explicit FontAtlas(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
