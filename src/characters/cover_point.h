#pragma once
// A cover spot for armed enemies and sidekicks. Its direct children are cover positions;
// each is offered in the gameplay manager's list while the player stands at least
// kUsableDistance in front of it.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class Transform;

class CoverPoint : public Component {
public:
    // How far in front of a cover position the player must stand [m, local z].
    static constexpr float kUsableDistance = 4.0f;

    Ref<LevelServices> _gamePlayManager;
    std::vector<Ref<Transform>> _coverPositions;
    Ref<Transform> _followObject;
    bool _dontCover = false;

    // Finds the gameplay manager, takes the children as free cover positions facing the point.
    void Setup();
    // Follows _followObject and keeps the usable positions in the manager's list.
    void OnUpdate() override;
    // Takes this point's positions out of the manager's list.
    void OnDisabled() override;

    static void Describe(TypeBuilder<CoverPoint>& t);
};

}  // namespace sw
