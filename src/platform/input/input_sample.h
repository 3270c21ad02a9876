#pragma once
// What the sources offer while the input service polls them: axis values and
// key states. The service mixes the offers into the frame's input.

#include <bitset>

#include "platform/input/input_types.h"

namespace sw {

class InputSample {
public:
    // Offers a value of both axes; per axis the largest deflection of all offers wins,
    // the earlier offer on a tie. Values are clamped to [-1, 1].
    void OfferAxes(float horizontal, float vertical);
    void OfferAxes(const AxisPair& axes) { OfferAxes(axes.horizontal, axes.vertical); }
    // Reports the key as held at this poll.
    void Hold(Key key);
    // Reports that the key went down since the previous poll (even if it is up again).
    void Press(Key key);

    const AxisPair& axes() const { return axes_; }
    bool held(Key key) const { return held_.test(static_cast<size_t>(key)); }
    bool pressed(Key key) const { return pressed_.test(static_cast<size_t>(key)); }

private:
    AxisPair axes_;
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> pressed_;
};

}  // namespace sw
