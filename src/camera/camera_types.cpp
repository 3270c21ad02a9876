/*
 * Enters the camera components in the type registry, each under a string name, along with one
 * plain record that is not a component.
 */
#include "camera/camera_types.h"

#include "camera/cam_follow.h"
#include "camera/cam_shake.h"
#include "camera/cam_slow_motion_delay.h"
#include "camera/car_controller.h"
#include "camera/deactivate_me.h"
#include "camera/dissolve_object.h"
#include "camera/follow_transform.h"
#include "camera/light_script.h"
#include "camera/liner.h"
#include "camera/look_at_camera.h"
#include "camera/look_at_object.h"
#include "camera/preset_changer.h"
#include "camera/rotate_around.h"
#include "camera/flicker.h"
#include "camera/shake_camera.h"
#include "camera/slowmo_toggler.h"
#include "camera/vehicle_cam_follow.h"
#include "platform/scene/component_registry.h"

namespace sw {

// A new component needs two edits: its header among the includes, since the template is given the
// class itself, and a line here. The string does not follow the class, so after a class is renamed
// it stays registered under the old name until the string is changed as well.
void RegisterCameraTypes(TypeRegistry& types) {
    RegisterComponent<CamFollow>(types, "CamFollow");
    RegisterComponent<CamShake>(types, "CamShake");
    RegisterComponent<CamSlowMotionDelay>(types, "CamSlowMotionDelay");
    RegisterComponent<SlowmoToggler>(types, "SlowmoToggler");
    RegisterComponent<ShakeCamera>(types, "ShakeCamera");
    RegisterComponent<VehicleCamFollow>(types, "VehicleCamFollow");
    RegisterComponent<CarController>(types, "CarController");
    RegisterComponent<Flicker>(types, "Flicker");
    RegisterComponent<DeactivateMe>(types, "DeactivateMe");
    RegisterComponent<DissolveObject>(types, "DissolveObject");
    RegisterComponent<LightScript>(types, "LightScript");
    RegisterComponent<Liner>(types, "Liner");
    RegisterComponent<LookAtCamera>(types, "LookAtCamera");
    RegisterComponent<LookAtObject>(types, "LookAtObject");
    RegisterComponent<RotateAround>(types, "RotateAround");
    RegisterComponent<FollowTransform>(types, "FollowTransform");
    // PresetGroup goes straight to the registry as a record, while its neighbours go through
    // RegisterComponent.
    types.RegisterRecord<PresetGroup>("PresetGroup");
    RegisterComponent<PresetChanger>(types, "PresetChanger");
}

}  // namespace sw
