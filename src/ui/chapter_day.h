#pragma once
// A page of the check-in calendar: it finds its parts by position when created, under its
// first child: 0 the background, 1 the page icon, 2 the text group, whose children 0, 1 and
// 2 are the day's name, its number and its number over all pages. A missing part stays unset.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class CanvasGroup;
class TextLabel;
class UiImage;

class ChapterDay : public Component {
public:
    Ref<UiImage> bg;
    Ref<UiImage> pageIcon;
    Ref<TextLabel> dayName;
    Ref<TextLabel> dayNumber;
    Ref<TextLabel> globalDayNumber;
    Ref<CanvasGroup> canvasGRP;
    int levelInd = 0;

    void OnCreated() override;

    static void Describe(TypeBuilder<ChapterDay>& t);
};

}  // namespace sw
