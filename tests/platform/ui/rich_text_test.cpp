// The rich-text subset of labels: colour, bold and size tags nest and split the text into
// styled runs; anything malformed stays literal; line breaks split lines. A table of
// inputs with the runs they must give.

#include <gtest/gtest.h>

#include "platform/ui/rich_text.h"

namespace sw {
namespace {

// Writes runs as "text{flags}" joined by '|' and lines by '/': flags are b (bold),
// s<size> when not the base size, and c<rrggbb> when not the base colour.
std::string Describe(const RichText& t, const RichStyle& base) {
    auto hex = [](float v) {
        const char* digits = "0123456789abcdef";
        const int n = static_cast<int>(v * 255.0f + 0.5f);
        return std::string{digits[n / 16], digits[n % 16]};
    };
    std::string out;
    for (size_t l = 0; l < t.lines.size(); ++l) {
        if (l) out += '/';
        for (size_t i = 0; i < t.lines[l].runs.size(); ++i) {
            const RichRun& r = t.lines[l].runs[i];
            if (i) out += '|';
            out += r.text + "{";
            if (r.style.bold) out += "b";
            if (r.style.size != base.size) out += "s" + std::to_string(static_cast<int>(r.style.size));
            if (!(r.style.color == base.color))
                out += "c" + hex(r.style.color.r) + hex(r.style.color.g) + hex(r.style.color.b);
            out += "}";
        }
    }
    return out;
}

TEST(RichTextTest, TagsSplitTextIntoStyledRuns) {
    const RichStyle base{};  // white, regular, 36
    struct Case {
        const char* text;
        const char* runs;
    };
    const Case cases[] = {
        {"LEVEL 3", "LEVEL 3{}"},
        {"", ""},
        {"You have <b>120</b> coins", "You have {}|120{b}| coins{}"},
        {"<color=#ff0000>Level Failed</color>", "Level Failed{cff0000}"},
        {"<color=#00FF7f80>x</color>", "x{c00ff7f}"},
        {"<size=60>+</size>25", "+{s60}|25{}"},
        {"<b><color=#112233>A<size=10>B</size></color>C</b>", "A{bc112233}|B{bs10c112233}|C{b}"},
        {"<color=#ff0000>a<color=#00ff00>b</color>c</color>", "a{cff0000}|b{c00ff00}|c{cff0000}"},
        {"<b>open to the end", "open to the end{b}"},
        // Adjacent runs of one style merge; an empty tag pair leaves nothing.
        {"a<b></b>b", "ab{}"},
        // Malformed or unknown tags, and closing tags with nothing open, stay as written.
        {"1 < 2 > 0", "1 < 2 > 0{}"},
        {"<i>x</i>", "<i>x</i>{}"},
        {"<color=red>x</color>", "<color=red>x</color>{}"},
        {"<color=#ff00>x", "<color=#ff00>x{}"},
        {"<size=-3>x", "<size=-3>x{}"},
        {"<size=abc>x", "<size=abc>x{}"},
        {"x</b>", "x</b>{}"},
        {"a <b", "a <b{}"},
        // Lines.
        {"Sound\nOn", "Sound{}/On{}"},
        {"<b>one\ntwo</b>", "one{b}/two{b}"},
        {"a\n\nb", "a{}//b{}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.text, base), base), c.runs) << c.text;
}

TEST(RichTextTest, PlainModeKeepsTagsAsText) {
    const RichStyle base{};
    EXPECT_EQ(Describe(ParseRichText("<b>x</b>\ny", base, false), base), "<b>x</b>{}/y{}");
}

TEST(RichTextTest, ColourTagKeepsTheLabelsAlphaAsAMultiplier) {
    RichStyle base;
    base.color = Color(1, 1, 1, 0.5f);  // a label fading out
    const RichText t = ParseRichText("<color=#ff000080>x</color>y", base);
    ASSERT_EQ(t.lines[0].runs.size(), 2u);
    EXPECT_NEAR(t.lines[0].runs[0].style.color.a, 0.5f * 128.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(t.lines[0].runs[1].style.color.a, 0.5f, 1e-5f);
    EXPECT_EQ(t.PlainText(), "xy");
}

TEST(RichTextTest, HexColoursParseWithOrWithoutAlpha) {
    Color c;
    ASSERT_TRUE(ParseHexColor("#3366cc", c));
    EXPECT_EQ(c, Color(0x33 / 255.0f, 0x66 / 255.0f, 0xcc / 255.0f, 1));
    ASSERT_TRUE(ParseHexColor("00000000", c));
    EXPECT_EQ(c.a, 0.0f);
    for (const char* bad : {"", "#", "#12345", "#1234567", "#gg0000", "#123456789"}) EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
}

}  // namespace
}  // namespace sw
