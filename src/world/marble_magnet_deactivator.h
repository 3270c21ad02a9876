#pragma once
// The player's swallowing volume for marbles: any marble inside it is deactivated.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;

class MarbleMagnetDeactivator : public Component {
public:
    Ref<LevelServices> _gamePlayManager;

    // Finds the gameplay manager.
    void OnStarted() override;
    // Deactivates a collider tagged "Marble" inside the volume.
    void OnTriggerStay(Collider& other) override;

    static void Describe(TypeBuilder<MarbleMagnetDeactivator>& t);
};

}  // namespace sw
