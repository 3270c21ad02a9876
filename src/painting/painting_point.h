#pragma once
// A painting spot on a colorable prop (a direct child of it). Nothing hands the spots out to
// painters yet: they are collected and can be asked for a free one.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class PainterController;
class Transform;

class PaintingPoint : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    Ref<Transform> _myTransform;
    Ref<Transform> _followObject;
    bool _isDangerousPoint = false;
    bool isAllocated = false;
    Ref<PainterController> _painterController;  // the painter holding the point

    // Finds the gameplay manager and frees the point (the colorable's set-up).
    void Setup();
    // Frees the point when its painter has died.
    void Checking();

    static void Describe(TypeBuilder<PaintingPoint>& t);
};

}  // namespace sw
