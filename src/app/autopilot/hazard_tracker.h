#pragma once
// Watches the moving hazards as a player would before crossing them: it remembers where
// each one has been, learns the period of those that swing or slide back and forth, and
// tells where one will be a moment from now (the place it held one period earlier). A
// hazard that has not moved is static; one whose period is not known yet cannot be
// foretold, and the autopilot waits until it is.

#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/autopilot/scene_view.h"

namespace sw {

class HazardTracker {
public:
    // Records the hazards seen at time now [s, game time]; forgets those no longer seen.
    void Observe(const std::vector<SeenHazard>& hazards, double now);

    // Returns whether the hazard has been seen to move.
    bool IsMoving(uint64_t id) const;
    // Returns the hazard's period once learned [s].
    std::optional<double> Period(uint64_t id) const;
    // Returns the ground extent of everything the hazard has covered while watched.
    std::optional<GroundBox> Sweep(uint64_t id) const;
    // Returns where the hazard will be after ahead seconds (its box now when static), or
    // nothing when that cannot be foretold yet.
    std::optional<GroundBox> Predict(uint64_t id, double ahead) const;

private:
    struct Sample {
        double time;
        GroundBox box;
    };
    struct Track {
        std::deque<Sample> samples;
        GroundBox sweep;
        bool moved = false;
        std::optional<double> period;
        double periodCheckedAt = -1e9;
        double lastSeen = 0;
    };
    static void LearnPeriod(Track& track);

    std::unordered_map<uint64_t, Track> tracks_;
};

}  // namespace sw
