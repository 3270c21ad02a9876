/*
 * Registers the stage's camera values as one nested record.
 */
#include "level/camera_setup.h"


namespace sw {

void CameraSetup::Describe(TypeBuilder<CameraSetup>& t) {
    t.Field("camSetup", &CameraSetup::camSetup);
}

}  // namespace sw
