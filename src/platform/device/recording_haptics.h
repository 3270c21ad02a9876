#pragma once
// The haptics service for tests: lists every pulse it was asked to render.

#include <vector>

#include "platform/device/haptics.h"

namespace sw {

class RecordingHaptics : public HapticsService {
public:
    // Returns the rendered pulses in order.
    const std::vector<HapticEvent>& events() const { return events_; }
    // Returns how many times the device was silenced.
    int silenced() const { return silenced_; }
    void ClearEvents() { events_.clear(); }

protected:
    void Render(const HapticEvent& event) override { events_.push_back(event); }
    void Silence() override { ++silenced_; }

private:
    std::vector<HapticEvent> events_;
    int silenced_ = 0;
};

}  // namespace sw
