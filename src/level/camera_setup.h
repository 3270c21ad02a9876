#pragma once
// The camera of a stage: the first one in a stage's subtree is the stage's.

#include "camera/cam_setup.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class CameraSetup : public Component {
public:
    CamSetup camSetup;

    static void Describe(TypeBuilder<CameraSetup>& t);
};

}  // namespace sw
