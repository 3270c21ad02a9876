/*
 * Starts one linear tween of 360 degrees; a full turn ends where it began, so the restart doesn't
 * show.
 */
#include "camera/rotate_around.h"

#include "platform/animation/tweener.h"
#include "platform/scene/object.h"

namespace sw {

void RotateAround::OnStarted() {
    Tweener::Options o;
    o.duration = 5.0f;
    o.easing = Easing::Linear;
    o.loop = TweenLoop::Restart;
    Tweener::Of(object()).RotateBy(Vec3(0, 360, 0), o);
}

}  // namespace sw
