#pragma once
// The settings of one stage, on the stage's root: its music, its next-stage trigger, the
// parent of its characters, its event scripts and the content of each level type.

#include <vector>

#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EventingScript;
class Object;

// A paint target of a stage (copied into the stage, not used further).
struct TargetPH {
    PHType phType = PHType::Red_0;
    int targetCount = 0;
    int collectedCount = 0;
    static void Describe(TypeBuilder<TargetPH>& t);
};

class StageSetup : public Component {
public:
    int musicType = 0;
    Ref<Object> nextStageTrigger;
    Ref<Object> stageObjects;
    Ref<EventingScript> eventing;
    Ref<EventingScript> spawnZombiesDiedEvent;
    Ref<EventingScript> spawnEnemiesDiedEvent;
    Ref<EventingScript> spawnSideKicksDiedEvent;
    std::vector<TargetPH> targetPHList;
    int countDownTimer = 0;
    int successFillRate = 0;
    int gemCount = 0;
    std::vector<Ref<Object>> finishConfetti;
    Ref<Object> brekableHolder;
    Ref<Object> colorableHolder;
    Ref<Object> formationHolder;

    static void Describe(TypeBuilder<StageSetup>& t);
};

}  // namespace sw
