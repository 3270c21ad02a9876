/*
 * Gives the shared off-screen pointer the interface's ammunition arrow and icon to work with.
 */
#include "ui/ammo_off_screen_indicator.h"

#include "platform/ui/ui_rect.h"
#include "play/level_hud.h"

namespace sw {

void AmmoOffScreenIndicator::TakeElements(const IndicatorElements& ui) {
    indicator = ui.ammoIndicator;
    indicatorIcon = ui.ammoIndicatorIcon;
}

}  // namespace sw
