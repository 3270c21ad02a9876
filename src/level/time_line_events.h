#pragma once
// A timeline's event scripts: its direct children's EventingScripts, run one per call of
// ExecuteNextEvent (authored timeline signals call it), in child order, never wrapping.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EventingScript;

class TimeLineEvents : public Component {
public:
    // Collects the scripts of the direct children, in child order.
    void OnCreated() override;
    // Runs the next script; calls past the last do nothing.
    void ExecuteNextEvent();

    // Returns the index of the script the next call runs.
    int currentEventIndex() const { return currentEventInd; }

    static void Describe(TypeBuilder<TimeLineEvents>& t);

private:
    std::vector<Ref<EventingScript>> eventingScripts;
    int currentEventInd = 0;
};

}  // namespace sw
