#pragma once
// The arrow around the player that points to a colorable prop while it is off screen: the
// final prop's own arrow when isFinalColorable, else the colorable arrow. Nothing in the
// level start sets one up; a placer calls Setup.

#include "ui/off_screen_pointer.h"

namespace sw {

class ColorableOffScreenIndicator : public OffScreenPointer {
public:
    bool isFinalColorable = false;

    static void Describe(TypeBuilder<ColorableOffScreenIndicator>& t) {
        t.Field("isFinalColorable", &ColorableOffScreenIndicator::isFinalColorable);
        DescribePointer(t);
    }

protected:
    void TakeElements(const IndicatorElements& ui) override;
};

}  // namespace sw
