/*
 * Turns a step of speed times delta time into the object's own axes, so pace doesn't depend on
 * frame rate.
 */
#include "camera/liner.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void Liner::OnUpdate() {
    const float step = static_cast<float>(world().clock().deltaTime()) * speed;
    transform().SetPosition(transform().position() + transform().rotation() * Vec3(-step, 0, 0));
}

}  // namespace sw
