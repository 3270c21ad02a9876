#pragma once
// A pre-placed sidekick: its placement record and the component that holds it.

#include <string>
#include <vector>

#include "core/character_enums.h"
#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EventingScript;
class Object;
class SideKickController;
class Transform;

struct StaticSideKick {
    SideKickSkinType sideKickType = SideKickSkinType::StandartSideKick;
    Ref<Object> sideKickGO;
    Ref<SideKickController> sideKickController;
    Ref<Transform> position;
    bool maximizeTargetSeeRange = false;
    bool deactiveOnStart = false;
    bool passive = false;
    bool noGrenade = false;
    float targetSeeRange = 0;  // above 0 replaces the see range [m]
    float playerSeeRange = 4;  // [m]
    float health = 50;
    Ref<Transform> preDefinedCoverPoint;
    SpawnHelperType spawnSideKickType = SpawnHelperType::none;
    std::vector<Ref<EventingScript>> eventingScripts;
    static void Describe(TypeBuilder<StaticSideKick>& t);
};

class StaticSideKickSetup : public Component {
public:
    StaticSideKick staticSideKick;
    std::string sideKickTemplate = "SideKick";  // the template the level start builds (a variant such as "SideKickParachute")

    // Records its own transform as the sidekick's position.
    void OnCreated() override;

    static void Describe(TypeBuilder<StaticSideKickSetup>& t);
};

}  // namespace sw
