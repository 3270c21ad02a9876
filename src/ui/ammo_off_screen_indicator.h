#pragma once
// The arrow around the player that points to the ammunition pickup it sits on while it is off screen
// (the interface's ammoIndicator and its icon).

#include "ui/off_screen_pointer.h"

namespace sw {

class AmmoOffScreenIndicator : public OffScreenPointer {
public:
    static void Describe(TypeBuilder<AmmoOffScreenIndicator>& t) { DescribePointer(t); }

protected:
    void TakeElements(const IndicatorElements& ui) override;
};

}  // namespace sw
