#pragma once
// A cut scene started by an event script on the same object: the player gives up control,
// the camera takes the cut scene's set-up and the timeline plays; or, for an exit script,
// the player takes control back (the camera stays where the cut scene left it).

#include "camera/cam_setup.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class Object;
class TimelinePlayer;

class CutSceneScript : public Component {
public:
    Ref<LevelServices> gamePlayManager;
    bool exitCutScene = false;
    Ref<TimelinePlayer> cutScene;  // plays its authored timeline
    CamSetup camSetup;

    // Stores the gameplay manager.
    void SetupCS(LevelServices* gpm) { gamePlayManager = gpm; }
    // Enters the cut scene (player frozen, camera set, timeline played) or exits it.
    void CutSceneProc();

    static void Describe(TypeBuilder<CutSceneScript>& t);

private:
    void SetupCSOp(Object* gpm);
};

}  // namespace sw
