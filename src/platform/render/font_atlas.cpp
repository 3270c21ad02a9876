/*
 * Rasterises glyphs with FreeType into one fixed-size RGBA image and lays text out as textured
 * quads. Load opens the face, paints a white block in the corner and rasterises printable ASCII;
 * Glyph adds further characters when first asked for and caches the result. Each bitmap written
 * raises the version, from which a holder of the image can tell that its copy is out of date.
 * Measure and Layout both go through Glyph, so either may change the image.
 */
#include "platform/render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace sw {

namespace {

constexpr int kAtlasSize = 1024;
// Empty pixels between glyphs, so that filtering at the edge of one does not pick up its
// neighbour.
constexpr int kPadding = 1;
// Side of the opaque white square at the image's top left, which whiteUv() points into.
constexpr int kWhiteBlock = 4;

// Decodes one UTF-8 code point at i and advances i; malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    // The caller must ensure i < s.size(), as the first byte is read unchecked.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many continuation bytes follow; 0x80 to 0xBF cannot start a
    // character and give -1.
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and cp starts as 2, then
    // becomes 0x82 and finally 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so decoding resumes with it: C3
        // followed by 'A' gives U+FFFD and then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

struct FontAtlas::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 48;
    float lineHeight = 56;
    float descent = 12;
    Image image;
    uint32_t version = 1;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
    // Shelf packing.
    int penX = kWhiteBlock + kPadding, penY = 0, shelfHeight = kWhiteBlock;

    ~Impl() {
        // The face belongs to the library and must go first. The null checks matter when Load
        // gives up halfway.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    GlyphInfo Rasterise(char32_t cp) {
        GlyphInfo g;
        FT_UInt index = FT_Get_Char_Index(face, cp);
        // Index 0 means the face has no such character, so '?' takes its place. The test on cp
        // ends the recursion when '?' is missing too.
        if (index == 0 && cp != '?') return glyphs.count('?') ? glyphs['?'] : Rasterise('?');
        // A glyph that fails to load comes back with default values, which Glyph caches, so it is
        // not tried again.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return g;
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // FreeType gives the advance in 64ths of a pixel: 1600 means 25.
        g.advance = slot->advance.x / 64.0f;
        g.bearing = {float(slot->bitmap_left), float(slot->bitmap_top)};
        g.size = {float(bm.width), float(bm.rows)};
        int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        // Characters such as the space have an advance but no pixels, and take no room in the
        // atlas.
        if (w == 0 || h == 0) return g;
        // Starts a new shelf below the tallest glyph of the current one. At penX 1000, a glyph 30
        // wide would need 1031 pixels, so it wraps.
        if (penX + w + kPadding > kAtlasSize) {
            penX = kPadding;
            penY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        if (penY + h + kPadding > kAtlasSize) {
            g.size = {0, 0};  // atlas full: the glyph is skipped, its advance kept
            return g;
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Rows in the bitmap lie pitch bytes apart, which may differ from the width.
                uint8_t a = bm.buffer[y * bm.pitch + x];
                uint8_t* p = &image.rgba[((penY + y) * kAtlasSize + penX + x) * 4];
                // Coverage goes into alpha alone; white colour channels leave a multiplied text
                // colour unchanged.
                p[0] = p[1] = p[2] = 255;
                p[3] = a;
            }
        }
        // Textures are sampled with v up from the image's bottom row.
        g.uvMin = {float(penX) / kAtlasSize, 1.0f - float(penY + h) / kAtlasSize};
        // A glyph 32 pixels high at penY 0 spans v from 0.96875 to 1.
        g.uvMax = {float(penX + w) / kAtlasSize, 1.0f - float(penY) / kAtlasSize};
        penX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h);
        ++version;
        return g;
    }
};

FontAtlas::FontAtlas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const FontDesc& desc, RenderStatus& status, std::string& message) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        status = RenderStatus::Unsupported;
        message = "the font library did not start";
        return nullptr;
    }
    FT_Error err = FT_New_Face(impl->library, desc.path.c_str(), 0, &impl->face);
    if (err != 0) {
        // Returning here lets the Impl destructor release the library.
        status = (err == FT_Err_Cannot_Open_Resource) ? RenderStatus::FileNotFound : RenderStatus::BadData;
        message = (status == RenderStatus::FileNotFound ? "cannot open font " : "not a font: ") + desc.path;
        return nullptr;
    }
    impl->pixelSize = std::clamp(desc.pixelSize, 6, 256);
    FT_Set_Pixel_Sizes(impl->face, 0, impl->pixelSize);
    impl->lineHeight = impl->face->size->metrics.height / 64.0f;
    // Measure and Layout divide by the line height, so it must be positive; a pixel size of 48
    // falls back to 57.6.
    if (impl->lineHeight <= 0) impl->lineHeight = impl->pixelSize * 1.2f;
    impl->descent = std::fabs(impl->face->size->metrics.descender / 64.0f);
    impl->image.width = impl->image.height = kAtlasSize;
    impl->image.rgba.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    for (int y = 0; y < kWhiteBlock; ++y)
        for (int x = 0; x < kWhiteBlock; ++x) {
            uint8_t* p = &impl->image.rgba[(y * kAtlasSize + x) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    status = RenderStatus::Ok;
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas(std::move(impl)));
    for (char32_t c = 32; c < 127; ++c) atlas->Glyph(c);  // the common set up front, one upload
    return atlas;
}

const GlyphInfo& FontAtlas::Glyph(char32_t cp) {
    auto it = impl_->glyphs.find(cp);
    if (it != impl_->glyphs.end()) return it->second;
    // Rasterise may read the glyph map, so the entry is added only afterwards. References into an
    // unordered_map survive later insertions, so a returned glyph stays valid as the atlas grows.
    GlyphInfo g = impl_->Rasterise(cp);
    return impl_->glyphs.emplace(cp, g).first->second;
}

float FontAtlas::lineHeight() const { return impl_->lineHeight; }
float FontAtlas::descent() const { return impl_->descent; }
int FontAtlas::pixelSize() const { return impl_->pixelSize; }
const Image& FontAtlas::image() const { return impl_->image; }
uint32_t FontAtlas::version() const { return impl_->version; }
Vec2 FontAtlas::whiteUv() const {
    // The centre of the white block, 2 pixels in from each edge, so filtering reads white only. v
    // is flipped as for the glyphs.
    float c = kWhiteBlock * 0.5f / kAtlasSize;
    return {c, 1.0f - c};
}

TextExtent FontAtlas::Measure(std::string_view text, float size) {
    // size is the height of a line, not of a letter: with a line height of 56, size 28 halves all
    // glyph measures.
    float scale = size / impl_->lineHeight;
    TextExtent e;
    float line = 0;
    // Empty text has no lines, while "a\n" has two, as each newline opens another.
    e.lines = text.empty() ? 0 : 1;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = NextCodePoint(text, i);
        if (cp == '\n') {
            e.width = std::max(e.width, line);
            line = 0;
            ++e.lines;
            continue;
        }
        line += Glyph(cp).advance * scale;
    }
    e.width = std::max(e.width, line);
    e.height = e.lines * size;
    return e;
}

// Appends to out without clearing it. Positions are relative to the alignment point, with the
// first baseline at y = 0 and later lines going down by size.
void FontAtlas::Layout(std::string_view text, float size, TextAlign align, std::vector<GlyphQuad>& out) {
    float scale = size / impl_->lineHeight;
    size_t lineStart = 0;
    float baseline = 0;
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        float width = Measure(line, size).width;
        float pen = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -width * 0.5f : -width;
        for (size_t i = 0; i < line.size();) {
            const GlyphInfo& g = Glyph(NextCodePoint(line, i));
            if (g.size.x > 0) {
                GlyphQuad q;
                // bearing.y is the height of the glyph's top above the baseline: a top at 10 and a
                // height of 14 put the bottom at -4, below the baseline.
                q.min = {pen + g.bearing.x * scale, baseline + (g.bearing.y - g.size.y) * scale};
                q.max = {q.min.x + g.size.x * scale, baseline + g.bearing.y * scale};
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                out.push_back(q);
            }
            pen += g.advance * scale;
        }
        baseline -= size;
        // Ends after the last line; without it, lineEnd + 1 would step past the text.
        if (lineEnd == text.size()) break;
        lineStart = lineEnd + 1;
    }
}

}  // namespace sw
