/*
 * Registers the volume's camera set-up under the name "camSetup" for reflection.
 */
#include "player/cam_control_trigger.h"


namespace sw {

void CamControlTrigger::Describe(TypeBuilder<CamControlTrigger>& t) {
    t.Field("camSetup", &CamControlTrigger::camSetup);
}

}  // namespace sw
