#pragma once
// Thrower: marks a character rig that throws grenades; it only knows the level's gameplay
// manager, found when it starts.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;

class Thrower : public Component {
public:
    Ref<LevelServices> _gamePlayManager;

    // Finds the gameplay manager of the level.
    void OnStarted() override;

    static void Describe(TypeBuilder<Thrower>& t);
};

}  // namespace sw
