/*
 * Hands each field of the camera set-up to the reflection builder under the member's own name; the
 * values themselves are neither read nor checked here.
 */
#include "camera/cam_setup.h"

#include "platform/scene/transform.h"

namespace sw {

// A field added to the struct also needs a line here, or the builder is not told of it. The
// strings are separate from the members, so renaming a member leaves its registered name
// unchanged.
void CamSetup::Describe(TypeBuilder<CamSetup>& t) {
    t.Field("camDamp", &CamSetup::camDamp);
    t.Field("camHeight", &CamSetup::camHeight);
    t.Field("camDistance", &CamSetup::camDistance);
    t.Field("camXOffset", &CamSetup::camXOffset);
    t.Field("camOrbitRotation", &CamSetup::camOrbitRotation);
    t.Field("dontMoveX", &CamSetup::dontMoveX);
    t.Field("camRotationX", &CamSetup::camRotationX);
    t.Field("changeNormalCamFOV", &CamSetup::changeNormalCamFOV);
    t.Field("normalCamFOV", &CamSetup::normalCamFOV);
    // Unlike the numbers, flags and vector around it, this is a reference to a Transform.
    t.Field("stillCam", &CamSetup::stillCam);
    t.Field("stillCamFOV", &CamSetup::stillCamFOV);
    t.Field("followX", &CamSetup::followX);
    t.Field("followY", &CamSetup::followY);
    t.Field("followZ", &CamSetup::followZ);
    t.Field("setDefaultOnExit", &CamSetup::setDefaultOnExit);
    t.Field("overWriteDefaultCamDamp", &CamSetup::overWriteDefaultCamDamp);
    t.Field("LeftBound", &CamSetup::LeftBound);
    t.Field("RightBound", &CamSetup::RightBound);
    t.Field("TopBound", &CamSetup::TopBound);
    t.Field("BottomBound", &CamSetup::BottomBound);
    t.Field("rainOffset", &CamSetup::rainOffset);
    t.Field("rainRotation", &CamSetup::rainRotation);
}

}  // namespace sw
