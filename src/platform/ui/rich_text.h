#pragma once
// The rich-text subset of text labels, parsed into lines of styled runs:
//   <color=#rrggbb> or <color=#rrggbbaa> ... </color>   colour of the enclosed text
//   <b> ... </b>                                         bold
//   <size=n> ... </size>                                 line height n [canvas units, > 0]
// Tags nest; an unclosed tag lasts to the end of the text. Anything else in angle brackets
// (unknown tags, malformed values, a closing tag with nothing open) stays as literal text.
// '\n' starts a new line.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"

namespace sw {

// The style of a run of text.
struct RichStyle {
    Color color{1, 1, 1, 1};
    bool bold = false;
    float size = 36.0f;  // line height [canvas units]
    friend bool operator==(const RichStyle&, const RichStyle&) = default;
};

struct RichRun {
    std::string text;
    RichStyle style;
};

struct RichLine {
    std::vector<RichRun> runs;  // adjacent runs differ in style; empty for a blank line
};

struct RichText {
    std::vector<RichLine> lines;  // at least one
    // Returns the text without tags, lines joined with '\n'.
    std::string PlainText() const;
};

// Parses text with base as the style outside any tag; with rich false, tags are literal.
// A colour tag keeps base's alpha as a multiplier of its own.
RichText ParseRichText(std::string_view text, const RichStyle& base, bool rich = true);

// Reads "#rrggbb" or "#rrggbbaa" (the '#' optional); false when malformed.
bool ParseHexColor(std::string_view hex, Color& out);

}  // namespace sw
