#pragma once
// EventRunner: an authored list of stage events that a death, a trigger volume or a
// timeline asks to run. Characters and the player hold references of this type to the
// level's event scripts (EventingScript implements it), so they need not know the level.

#include "platform/scene/component.h"

namespace sw {

class EventRunner : public Component {
public:
    // Runs the events now.
    virtual void ExecuteEvents() = 0;
};

}  // namespace sw
