/*
 * Waits out the delay in a routine, then deactivates the component's own object.
 */
#include "camera/deactivate_me.h"

#include "platform/scene/object.h"

namespace sw {

void DeactivateMe::DeactivateMeProc(float delay) { StartRoutine(After(delay)); }

Routine DeactivateMe::After(float delay) {
    co_await Wait(delay);
    object().SetActive(false);
}

}  // namespace sw
