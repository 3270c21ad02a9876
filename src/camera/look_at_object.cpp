/*
 * Slerps toward the target on each update, so the turn slows as the angle closes.
 */
#include "camera/look_at_object.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void LookAtObject::OnUpdate() {
    const Transform* target = lookAtObj.get();
    if (!target) return;
    const Vec3 toward = target->position() - transform().position();
    // Two points this close give no usable direction, so the rotation stays.
    if (math::Length(toward) < 1e-5f) return;
    const Quat goal = math::LookRotation(toward, math::kUp);
    // At 0.02 s and damp 1, this covers 0.02 of the remaining angle.
    transform().SetRotation(math::Slerp(transform().rotation(), goal,
                                        static_cast<float>(world().clock().deltaTime()) * damp));
}

void LookAtObject::Describe(TypeBuilder<LookAtObject>& t) {
    t.Field("lookAtObj", &LookAtObject::lookAtObj);
    t.Field("damp", &LookAtObject::damp);
}

}  // namespace sw
