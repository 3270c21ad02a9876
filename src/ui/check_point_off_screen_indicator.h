#pragma once
// The arrow around the player that points to the checkpoint volume it sits on while it is off screen
// (the interface's checkPointIndicator and its icon).

#include "ui/off_screen_pointer.h"

namespace sw {

class CheckPointOffScreenIndicator : public OffScreenPointer {
public:
    static void Describe(TypeBuilder<CheckPointOffScreenIndicator>& t) { DescribePointer(t); }

protected:
    void TakeElements(const IndicatorElements& ui) override;
};

}  // namespace sw
