/*
 * Ties a label's public fields and its SetText operation to the strings reflection knows them by;
 * each string stands apart from its member pointer, so renaming a member in C++ leaves it
 * unchanged.
 */
#include "platform/ui/text_label.h"

namespace sw {

void TextLabel::Describe(TypeBuilder<TextLabel>& t) {
    t.Field("text", &TextLabel::text);
    t.Field("fontSize", &TextLabel::fontSize);
    t.Field("color", &TextLabel::color);
    t.Field("bold", &TextLabel::bold);
    t.Field("align", &TextLabel::align);
    t.Field("verticalAlign", &TextLabel::verticalAlign);
    t.Field("lineSpacing", &TextLabel::lineSpacing);
    t.Field("richText", &TextLabel::richText);
    t.Field("shrinkToFit", &TextLabel::shrinkToFit);
    t.Field("minFontSize", &TextLabel::minFontSize);
    t.Field("raycastTarget", &TextLabel::raycastTarget);
    t.Op("SetText", &TextLabel::SetText);
}

}  // namespace sw
