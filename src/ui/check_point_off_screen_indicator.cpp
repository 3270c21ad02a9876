/*
 * Gives the shared off-screen pointer the interface's checkpoint arrow and icon to work with.
 */
#include "ui/check_point_off_screen_indicator.h"

#include "play/level_hud.h"

namespace sw {

void CheckPointOffScreenIndicator::TakeElements(const IndicatorElements& ui) {
    indicator = ui.checkPointIndicator;
    indicatorIcon = ui.checkPointIndicatorIcon;
}

}  // namespace sw
