#pragma once
// The camera values of a stage or a camera volume, applied by the follow camera.

#include "platform/reflect/type_builder.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

struct CamSetup {
    float camDamp = 0;           // smoothing rate of the follow [1/s]
    float camHeight = 0;         // height above the followed point [m]
    float camDistance = 0;       // distance behind the followed point [m]
    float camXOffset = 0;        // sideways offset of the orbit centre [m]
    float camOrbitRotation = 0;  // orbit yaw [deg]
    bool dontMoveX = false;
    float camRotationX = 0;  // pitch [deg]
    bool changeNormalCamFOV = false;
    float normalCamFOV = 0;  // [deg]
    Ref<Transform> stillCam;
    float stillCamFOV = 0;  // [deg]
    bool followX = false;
    bool followY = false;
    bool followZ = false;
    bool setDefaultOnExit = false;
    float overWriteDefaultCamDamp = 0;
    bool LeftBound = false;
    bool RightBound = false;
    bool TopBound = false;
    bool BottomBound = false;
    Vec3 rainOffset{0, 0, 0};  // in the camera's frame [m]
    float rainRotation = 0;    // yaw [deg]

    static void Describe(TypeBuilder<CamSetup>& t);
};

}  // namespace sw
