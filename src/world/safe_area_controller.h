#pragma once
// The goal of escaping zombies in washing levels: each zombie that reaches it while still
// escaping is marked escaped, told so, and counted on the area's label.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class TextLabel3D;

class SafeAreaController : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    Ref<TextLabel3D> worldLabel;
    int escapedCount = 0;

    // Finds the gameplay manager and clears the label.
    void OnStarted() override;
    // A zombie still escaping that enters is counted once.
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<SafeAreaController>& t);
};

}  // namespace sw
