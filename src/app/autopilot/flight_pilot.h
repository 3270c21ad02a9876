#pragma once
// The autopilot's hand on a column of flying UFOs, flown as a player watching the screen
// flies it: it sees which UFOs advance (the column's), the front one among them, and the
// targets ahead (drawn boxes tagged "Breakable"); it aims the front UFO at the nearest target
// ahead that it can still reach and that no UFO was seen to strike, so that each UFO of the
// column takes a target of its own, and a UFO seen inside a target is out of the column. The
// stick answers the offset along the camera's right and up, which is how the column steers.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/input/input_types.h"
#include "platform/scene/math.h"

namespace sw {

class World;

class FlightPilot {
public:
    // Returns this frame's stick while a column flies on screen, else nothing.
    std::optional<AxisPair> Steer(World& world);
    // Forgets the UFOs and targets seen.
    void Reset();
    // How many UFOs it has seen strike a target.
    size_t strikesSeen() const { return struck_.size(); }

private:
    struct Track {
        Vec3 at{0};
        double time = 0;
        float speed = 0;  // [m/s] along the view, smoothed
    };
    std::unordered_map<uint64_t, Track> ufos_;
    std::unordered_set<uint64_t> struck_;  // UFOs seen inside a target
    std::unordered_set<uint64_t> taken_;   // targets a UFO was seen to strike
};

}  // namespace sw
