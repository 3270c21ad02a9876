#pragma once
// The hook through which an autopilot steers: it either sets the axes and keys
// directly (they hold until changed) or installs a provider that the service
// asks at every poll. Taps are delivered on the next poll only.

#include <bitset>
#include <functional>

#include "platform/input/input_source.h"

namespace sw {

class AutopilotInput : public InputSource {
public:
    using Provider = std::function<AxisPair(const PollContext&)>;

    // Sets the axes offered from the next poll on [-1..1 each].
    void SetAxes(float horizontal, float vertical) { axes_ = {horizontal, vertical}; }
    // Asks provider for the axes at every poll instead of the set values (empty: back to them).
    void SetProvider(Provider provider) { provider_ = std::move(provider); }
    // Presses the key for the next poll.
    void Tap(Key key) { taps_.set(static_cast<size_t>(key)); }
    // Holds or releases a key.
    void SetKey(Key key, bool down) { held_.set(static_cast<size_t>(key), down); }
    // Releases everything and centres the axes.
    void Clear();

    void Poll(const PollContext& context, InputSample& sample) override;

private:
    AxisPair axes_;
    Provider provider_;
    std::bitset<kKeyCount> taps_;
    std::bitset<kKeyCount> held_;
};

}  // namespace sw
