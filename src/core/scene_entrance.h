#pragma once
// The start of a scene whose own manager is not there: it makes sure GlobalVars exists,
// applies the scene's quality preset, shows the scene's interface root and fades in. With
// forwardTo set it instead forwards through the fader to that scene at once (the
// "Weapons" scene forwards to "Level", keeping the run state).

#include <string>

#include "core/quality_manager.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class SceneEntrance : public Component {
public:
    SceneNames scene = SceneNames::Level;
    std::string forwardTo;

    void OnStarted() override;

    static void Describe(TypeBuilder<SceneEntrance>& t);
};

}  // namespace sw
