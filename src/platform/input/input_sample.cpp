/*
 * Gathers the offers of one poll, starting from centred axes and no keys.
 */
#include "platform/input/input_sample.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

float Mix(float current, float offered) {
    const float v = std::clamp(offered, -1.0f, 1.0f);
    // The strict comparison keeps the earlier offer on a tie: 1 followed by -1 stays 1.
    return std::fabs(v) > std::fabs(current) ? v : current;
}

}  // namespace

void InputSample::OfferAxes(float horizontal, float vertical) {
    axes_.horizontal = Mix(axes_.horizontal, horizontal);
    axes_.vertical = Mix(axes_.vertical, vertical);
}

void InputSample::Hold(Key key) {
    // None is dropped, so its bit stays clear.
    if (key != Key::None) held_.set(static_cast<size_t>(key));
}

void InputSample::Press(Key key) {
    if (key != Key::None) pressed_.set(static_cast<size_t>(key));
}

}  // namespace sw
