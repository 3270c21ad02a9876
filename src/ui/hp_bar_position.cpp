/*
 * Keeps a health bar parallel to the view plane by copying the camera's rotation, with its offset
 * in world axes.
 */
#include "ui/hp_bar_position.h"

#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void HpBarPosition::OnUpdate() {
    if (const Camera* cam = Camera::Main(world())) transform().SetRotation(cam->transform().rotation());
    if (owner) transform().SetPosition(owner->position() + Vec3(0, distY, distZ));
}

}  // namespace sw
