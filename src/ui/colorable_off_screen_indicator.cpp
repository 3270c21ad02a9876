#include "ui/colorable_off_screen_indicator.h"

#include "play/level_hud.h"

namespace sw {

void ColorableOffScreenIndicator::TakeElements(const IndicatorElements& ui) {
    indicator = isFinalColorable ? ui.colorableFinalIndicator : ui.colorableIndicator;
    indicatorIcon = isFinalColorable ? ui.colorableFinalIndicatorIcon : ui.colorableIndicatorIcon;
}

}  // namespace sw
