/*
 * Places the camera holder behind its target after the frame's updates, taking depth directly from
 * the target and easing only the height. Without a target the holder stays put.
 */
#include "minigame/smooth_ufo_follower.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void SmoothUFOFollower::OnLateUpdate() {
    if (!target) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    Transform& holder = transform();
    const Vec3 t = target->position();
    const float h = math::Lerp(holder.position().y, t.y + Offset.y, heightDamping * dt);
    // A target at z = 100 with Offset.z = 40 puts the holder at z = 60.
    Vec3 at = t - math::kForward * Offset.z;
    at.x = 0;
    at.y = h;
    holder.SetPosition(at);
}

void SmoothUFOFollower::Describe(TypeBuilder<SmoothUFOFollower>& t) {
    t.Field("target", &SmoothUFOFollower::target);
    t.Field("Offset", &SmoothUFOFollower::Offset);
    t.Field("heightDamping", &SmoothUFOFollower::heightDamping);
    t.Field("rotationDamping", &SmoothUFOFollower::rotationDamping);
}

}  // namespace sw
