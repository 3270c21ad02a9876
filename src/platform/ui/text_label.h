#pragma once
// A text label drawn in its rectangle: the rich-text subset of rich_text.h (colour, bold,
// size), '\n' line breaks, horizontal and vertical alignment. Lines do not wrap; text
// longer than the rectangle runs over its edges, unless shrinkToFit draws it smaller (every
// size alike, down to minFontSize for the base size) until its widest line and its lines'
// height fit. Font sizes are line heights in canvas units (reference pixels), scaled with
// the canvas and the widget's scale. UiSystem::TextBounds says where the text lands.

#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_types.h"

namespace sw {

class TextLabel final : public Component {
public:
    std::string text;
    float fontSize = 36.0f;               // line height [canvas units, > 0]
    Color color{1, 1, 1, 1};              // animated as "color"; alpha multiplies tagged colours
    bool bold = false;
    UiAlign align = UiAlign::Center;
    UiVAlign verticalAlign = UiVAlign::Middle;
    float lineSpacing = 1.0f;             // line advance as a multiple of each line's height
    bool richText = true;                 // false: tags are drawn as written
    bool shrinkToFit = false;             // true: text too large for the rectangle is drawn smaller
    float minFontSize = 16.0f;            // shrinkToFit: the smallest base line height [canvas units]
    bool raycastTarget = false;           // true: the label catches the pointer

    // Sets the text (operation "SetText").
    void SetText(std::string t) { text = std::move(t); }

    static void Describe(TypeBuilder<TextLabel>& t);
};

}  // namespace sw
