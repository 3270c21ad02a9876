#pragma once
// A death watcher: once every listed armed enemy is dead it runs its event script and switches
// its own object off, so it fires once. It watches from its first active frame (put it
// under the stage's stageObjects); an empty list fires in that frame, and characters never
// brought into play are never dead, so it waits for them.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EventingScript;
class StaticEnemySetup;

class EnemiesDiedCallbackEvent : public Component {
public:
    std::vector<Ref<StaticEnemySetup>> enemies;
    Ref<EventingScript> eventingScript;

    // Fires when every listed character is dead.
    void OnUpdate() override;

    static void Describe(TypeBuilder<EnemiesDiedCallbackEvent>& t);
};

}  // namespace sw
