#pragma once
// Watches an autopilot run frame by frame: while the follow camera holds the view, the
// player's feet and head must stay inside the screen box [0.1, 0.9] on both axes. Keeps
// the count of frames outside and the first few of them for the failure message.

#include <cstdint>
#include <string>

#include "support/follow_framing.h"

namespace sw::e2e {

class FramingWatch {
public:
    void Frame(World& world) {
        ++frames_;
        const testing::FollowFraming f = probe_.Look(world);
        if (!f.holds) return;
        ++held_;
        if (f.Inside()) return;
        if (++outside_ <= 5)
            report_ += "frame " + std::to_string(frames_) + " (" + std::to_string(world.clock().time()) + " s): " +
                       f.Describe() + "\n";
    }
    // Returns the frames the follow camera held the view, and those with the player outside.
    int64_t held() const { return held_; }
    int64_t outside() const { return outside_; }
    std::string Report() const {
        return std::to_string(outside_) + " of " + std::to_string(held_) +
               " follow-camera frames had the player outside the box; first:\n" + report_;
    }

private:
    testing::FollowFramingProbe probe_;
    int64_t frames_ = 0;
    int64_t held_ = 0;
    int64_t outside_ = 0;
    std::string report_;
};

}  // namespace sw::e2e
