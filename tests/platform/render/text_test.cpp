// Fonts and text: metrics from the default font, line breaks and alignment, load failures by
// status, world labels set and cleared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/font_atlas.h"
#include "platform/render/null_renderer.h"

namespace sw {
namespace {

// Measures strings, lays out glyph quads, loads fonts and edits labels, with a NullRenderer in
// place of a real one. Metrics, load failures and labels go through the renderer, while alignment
// is checked on a FontAtlas loaded directly, because the quads come from its Layout. Measure and
// Layout have to agree, since the expected shifts are computed from the measured width.
TEST(Text, MeasuresWithTheDefaultFont) {
    NullRenderer r;
    ASSERT_TRUE(r.defaultFont()) << "fonts-dejavu-core is a build dependency";
    TextExtent one = r.MeasureText({}, "Stage 1", 40);
    TextExtent longer = r.MeasureText({}, "Stage 1 complete", 40);
    TextExtent big = r.MeasureText({}, "Stage 1", 80);
    EXPECT_GT(one.width, 40);
    EXPECT_GT(longer.width, one.width);
    EXPECT_NEAR(big.width, one.width * 2, 1.0f) << "sizes scale linearly";
    EXPECT_EQ(one.lines, 1);
    TextExtent two = r.MeasureText({}, "Coins\n1200", 40);
    EXPECT_EQ(two.lines, 2);
    // Line height equals the font size, so two lines at 40 make exactly 80.
    EXPECT_FLOAT_EQ(two.height, 80);
    EXPECT_EQ(r.MeasureText({}, "", 40).lines, 0);
}

TEST(Text, LayoutAlignsAroundTheAnchor) {
    RenderStatus status;
    std::string message;
    auto font = FontAtlas::Load(FontDesc{}, status, message);
    ASSERT_TRUE(font) << message;
    std::vector<GlyphQuad> left, centre, right;
    font->Layout("WAVE", 30, TextAlign::Left, left);
    font->Layout("WAVE", 30, TextAlign::Center, centre);
    font->Layout("WAVE", 30, TextAlign::Right, right);
    ASSERT_EQ(left.size(), 4u);
    float width = font->Measure("WAVE", 30).width;
    EXPECT_GE(left.front().min.x, -1.0f);
    // Alignment shifts the line by its measured width: half of it for Center, all of it for Right.
    EXPECT_NEAR(centre.front().min.x, left.front().min.x - width / 2, 1e-3f);
    EXPECT_NEAR(right.front().min.x, left.front().min.x - width, 1e-3f);
    std::vector<GlyphQuad> lines;
    font->Layout("A\nA", 30, TextAlign::Left, lines);
    // The newline moves the pen but yields no quad, so three characters give two.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].min.y - lines[1].min.y, 30, 1e-3f) << "the second line is one line lower";
    // UTF-8 beyond ASCII is decoded, not drawn as bytes.
    std::vector<GlyphQuad> accented;
    font->Layout("é", 30, TextAlign::Left, accented);
    EXPECT_EQ(accented.size(), 1u);
}

TEST(Text, FontLoadFailuresSayWhy) {
    NullRenderer r;
    FontResult missing = r.LoadFont(FontDesc{"/no/such/font.ttf", 32});
    EXPECT_EQ(missing.status, RenderStatus::FileNotFound);
    EXPECT_FALSE(missing.font);
    auto junk = std::filesystem::temp_directory_path() / "stormwalk_not_a_font.ttf";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadFont opens the file.
    std::ofstream(junk) << "this is not a font";
    FontResult bad = r.LoadFont(FontDesc{junk.string(), 32});
    EXPECT_EQ(bad.status, RenderStatus::BadData);
    EXPECT_FALSE(bad.message.empty());
    std::filesystem::remove(junk);
}

TEST(Text, LabelsAreSetAndCleared) {
    NullRenderer r;
    TextLabelDesc d;
    d.text = "+10";
    TextLabelId label = r.CreateTextLabel(d);
    EXPECT_EQ(r.textLabel(label)->text, "+10");
    r.SetTextLabelText(label, "");
    // Empty text leaves the label in place; the lookup turns null after DestroyTextLabel.
    EXPECT_EQ(r.textLabel(label)->text, "");
    r.DestroyTextLabel(label);
    EXPECT_EQ(r.textLabel(label), nullptr);
}

}  // namespace
}  // namespace sw
