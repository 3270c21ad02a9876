#pragma once
// A colorable prop's placement record and the component that holds it; collected by the
// level start, not used further.

#include <vector>

#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class ColorableController;
class EventingScript;
class Object;
class Transform;

struct StaticColorableObject {
    Ref<Object> colorableGO;
    Ref<ColorableController> colorableController;
    Ref<Transform> position;
    bool deactiveOnStart = false;
    float targetSeeRange = 4;  // [m]
    SpawnEnemyType spawnEnemyType = SpawnEnemyType::none;
    std::vector<Ref<EventingScript>> eventingScripts;
    static void Describe(TypeBuilder<StaticColorableObject>& t);
};

class StaticColorableObjectSetup : public Component {
public:
    StaticColorableObject staticColorableObject;

    // Records its own transform as the prop's position.
    void OnCreated() override;

    static void Describe(TypeBuilder<StaticColorableObjectSetup>& t);
};

}  // namespace sw
