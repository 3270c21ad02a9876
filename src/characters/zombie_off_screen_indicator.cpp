#include "characters/zombie_off_screen_indicator.h"

#include "platform/log/log.h"

namespace sw {

void ZombieOffScreenIndicator::OnUpdate() {
    if (!warned_) log::Warn("ZombieOffScreenIndicator: the off-screen arrows are not built yet");
    warned_ = true;
}

}  // namespace sw
