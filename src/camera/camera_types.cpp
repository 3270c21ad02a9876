#include "camera/camera_types.h"

#include "camera/cam_follow.h"
#include "camera/cam_shake.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterCameraTypes(TypeRegistry& types) {
    RegisterComponent<CamFollow>(types, "CamFollow");
    RegisterComponent<CamShake>(types, "CamShake");
}

}  // namespace sw
