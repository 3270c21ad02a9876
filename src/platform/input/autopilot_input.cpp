/*
 * Offers the stored or provided axes at each poll, and reports taps once while held keys repeat.
 */
#include "platform/input/autopilot_input.h"

namespace sw {

void AutopilotInput::Clear() {
    axes_ = {};
    taps_.reset();
    held_.reset();
}

void AutopilotInput::Poll(const PollContext& context, InputSample& sample) {
    sample.OfferAxes(provider_ ? provider_(context) : axes_);
    for (int i = 1; i < kKeyCount; ++i) {
        if (taps_.test(i)) {
            sample.Press(static_cast<Key>(i));
            // Holding the tapped key as well makes it read as down for this one poll.
            sample.Hold(static_cast<Key>(i));
        }
        if (held_.test(i)) sample.Hold(static_cast<Key>(i));
    }
    taps_.reset();
}

}  // namespace sw
