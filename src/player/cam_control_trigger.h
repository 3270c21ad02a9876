#pragma once
// A camera volume (tag "Cam"): the camera takes its set-up while the player is inside.

#include "camera/cam_setup.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class CamControlTrigger : public Component {
public:
    CamSetup camSetup;

    static void Describe(TypeBuilder<CamControlTrigger>& t);
};

}  // namespace sw
