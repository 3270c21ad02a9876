/*
 * Flips x once at start, then turns to the main camera on each update, holding its rotation while
 * there is none.
 */
#include "camera/look_at_camera.h"

#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void LookAtCamera::OnStarted() { transform().SetLocalScale(Vec3(-1, 1, 1)); }

void LookAtCamera::OnUpdate() {
    if (const Camera* cam = Camera::Main(world())) transform().LookAt(cam->transform().position());
}

}  // namespace sw
