/*
 * Copies position and heading from two independent sources; an empty reference leaves its half
 * untouched.
 */
#include "camera/follow_transform.h"

#include "platform/scene/transform.h"

namespace sw {

void FollowTransform::OnUpdate() {
    if (const Transform* p = positionObj.get()) transform().SetPosition(p->position());
    if (const Transform* r = rotationObj.get()) {
        const Vec3 own = transform().eulerAngles();
        // An object at (5, 0, 0) following one at (30, 90, 0) becomes (5, 90, 0).
        transform().SetEulerAngles(Vec3(own.x, r->eulerAngles().y, own.z));
    }
}

void FollowTransform::Describe(TypeBuilder<FollowTransform>& t) {
    t.Field("positionObj", &FollowTransform::positionObj);
    t.Field("rotationObj", &FollowTransform::rotationObj);
}

}  // namespace sw
