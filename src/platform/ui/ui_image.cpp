/*
 * Registers the image's fields and its SetFillAmount operation under the names that authored data,
 * animation and bindings use, so a rename here breaks content using the old name.
 */
#include "platform/ui/ui_image.h"

namespace sw {

void UiImage::Describe(TypeBuilder<UiImage>& t) {
    t.Field("color", &UiImage::color);
    t.Field("sprite", &UiImage::sprite);
    t.Field("shape", &UiImage::shape);
    t.Field("fillMethod", &UiImage::fillMethod);
    t.Field("fillAmount", &UiImage::fillAmount);
    t.Field("fillOrigin", &UiImage::fillOrigin);
    t.Field("fillClockwise", &UiImage::fillClockwise);
    t.Field("raycastTarget", &UiImage::raycastTarget);
    t.Op("SetFillAmount", &UiImage::SetFillAmount);
}

}  // namespace sw
