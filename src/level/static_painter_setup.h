#pragma once
// A pre-placed painter: its placement record and the component that holds it.

#include <vector>

#include "core/painting_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EventingScript;
class Object;
class PainterController;
class Transform;

struct StaticPainter {
    Ref<Object> painterGO;
    Ref<PainterController> painterController;
    Ref<Transform> position;
    PainterStartBehaviour painterStartBehaviour = PainterStartBehaviour::Random;
    FollowerType followerType = FollowerType::Painter;
    bool deactiveOnStart = false;
    float colorableSeeRange = 4;  // [m]
    float playerSeeRange = 4;     // [m]
    bool walkAutomatically = false;
    std::vector<Ref<EventingScript>> eventingScripts;
    static void Describe(TypeBuilder<StaticPainter>& t);
};

class StaticPainterSetup : public Component {
public:
    StaticPainter staticPainter;

    // Records its own transform as the painter's position.
    void OnCreated() override;

    static void Describe(TypeBuilder<StaticPainterSetup>& t);
};

}  // namespace sw
