#pragma once
// The points of one trail: a new point each time the head has moved the minimum vertex distance
// while emitting; points fade out after the trail's time. Library-free; the renderer steps it in
// scaled time and draws it as a camera-facing ribbon (head width to tail width, colour gradient).

#include <deque>

#include "platform/render/render_types.h"

namespace sw {

struct TrailPoint {
    Vec3 position{0, 0, 0};
    float age = 0;  // [s]
};

class TrailPath {
public:
    explicit TrailPath(const TrailSettings& settings) : settings_(settings) {}

    void SetSettings(const TrailSettings& settings) { settings_ = settings; }
    const TrailSettings& settings() const { return settings_; }
    void SetEmitting(bool emitting) { settings_.emitting = emitting; }
    // Moves the head; adds a point when emitting and the head is far enough from the last point.
    void SetHead(const Vec3& position);
    // Adds a point at position now, whatever the distance (a bounce).
    void AddPoint(const Vec3& position);
    // Removes every point.
    void Clear();
    // Ages points by dt [s] and drops those older than the trail's time.
    void Step(float dt);

    // Points, oldest first.
    const std::deque<TrailPoint>& points() const { return points_; }
    bool hasHead() const { return hasHead_; }
    const Vec3& head() const { return head_; }

private:
    TrailSettings settings_;
    std::deque<TrailPoint> points_;
    Vec3 head_{0, 0, 0};
    bool hasHead_ = false;
};

}  // namespace sw
