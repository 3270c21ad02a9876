/*
 * Keeps a trail's points oldest first, adding them at the back and expiring them from the front.
 */
#include "platform/render/trail_path.h"

#include <algorithm>

namespace sw {

// The head moves even when not emitting; a point is added only after minVertexDistance.
void TrailPath::SetHead(const Vec3& position) {
    head_ = position;
    hasHead_ = true;
    if (!settings_.emitting) return;
    if (points_.empty() || glm::distance(points_.back().position, position) >= settings_.minVertexDistance)
        points_.push_back({position, 0});
}

void TrailPath::AddPoint(const Vec3& position) {
    points_.push_back({position, 0});
}

void TrailPath::Clear() { points_.clear(); }

// Negative steps count as zero.
void TrailPath::Step(float dt) {
    for (auto& p : points_) p.age += std::max(dt, 0.0f);
    while (!points_.empty() && points_.front().age > settings_.time) points_.pop_front();
}

}  // namespace sw
