/*
 * Gathers event scripts once at creation, then steps through them with an index that only moves
 * forward.
 */
#include "level/time_line_events.h"

#include "level/eventing_script.h"
#include "platform/scene/object.h"

namespace sw {

void TimeLineEvents::OnCreated() {
    eventingScripts.clear();
    // A child without a script (a marker, a camera point) takes no signal.
    for (Transform* child : transform().children())
        if (auto* es = child->object().GetComponent<EventingScript>()) eventingScripts.emplace_back(es);
}

void TimeLineEvents::ExecuteNextEvent() {
    // With three scripts the index stops at 3.
    if (currentEventInd < 0 || currentEventInd >= static_cast<int>(eventingScripts.size())) return;
    EventingScript* es = eventingScripts[static_cast<size_t>(currentEventInd)].get();
    // Advances before running, so a script that calls back here gets the next one.
    currentEventInd += 1;
    if (es) es->ExecuteEvents();
}

void TimeLineEvents::Describe(TypeBuilder<TimeLineEvents>& t) {
    t.Op("ExecuteNextEvent", &TimeLineEvents::ExecuteNextEvent);
}

}  // namespace sw
