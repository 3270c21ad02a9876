#pragma once
// The player's swallowing volume for zombies: any zombie inside it is deactivated.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;

class EnemyMagnetDeactivator : public Component {
public:
    Ref<LevelServices> _gamePlayManager;

    // Finds the gameplay manager.
    void OnStarted() override;
    // Deactivates a collider tagged "Zombie" inside the volume.
    void OnTriggerStay(Collider& other) override;

    static void Describe(TypeBuilder<EnemyMagnetDeactivator>& t);
};

}  // namespace sw
