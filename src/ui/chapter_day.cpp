/*
 * Binds the page's parts by walking the child tree by index, so reordering the children in the
 * scene changes which part each reference gets. Null travels down the chain: ChildAt returns it
 * for a missing parent or index and PartOf for a missing object or component, so an absent group
 * leaves its three labels unset without further checks.
 */
#include "ui/chapter_day.h"

#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace sw {

namespace {

Object* ChildAt(const Object* parent, size_t index) {
    if (!parent) return nullptr;
    const auto& children = parent->transform().children();
    return index < children.size() ? &children[index]->object() : nullptr;
}

template <class T>
T* PartOf(Object* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void ChapterDay::OnCreated() {
    Object* page = ChildAt(&object(), 0);
    bg = PartOf<UiImage>(ChildAt(page, 0));
    pageIcon = PartOf<UiImage>(ChildAt(page, 1));
    Object* group = ChildAt(page, 2);
    canvasGRP = PartOf<CanvasGroup>(group);
    dayName = PartOf<TextLabel>(ChildAt(group, 0));
    dayNumber = PartOf<TextLabel>(ChildAt(group, 1));
    globalDayNumber = PartOf<TextLabel>(ChildAt(group, 2));
}

void ChapterDay::Describe(TypeBuilder<ChapterDay>& t) {
    t.Field("bg", &ChapterDay::bg);
    t.Field("pageIcon", &ChapterDay::pageIcon);
    t.Field("dayName", &ChapterDay::dayName);
    t.Field("dayNumber", &ChapterDay::dayNumber);
    t.Field("globalDayNumber", &ChapterDay::globalDayNumber);
    t.Field("canvasGRP", &ChapterDay::canvasGRP);
    // Not filled by OnCreated; it stays 0 until set from elsewhere.
    t.Field("levelInd", &ChapterDay::levelInd);
}

}  // namespace sw
