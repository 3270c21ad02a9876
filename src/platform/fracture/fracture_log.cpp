/*
 * Answers questions about the recorded events by scanning the list, forwards to count and
 * backwards to find the latest.
 */
#include "platform/fracture/fracture_log.h"

namespace sw {

int FractureLog::Count(FractureEventKind kind, std::string_view object) const {
    int n = 0;
    for (const FractureEvent& e : events_)
        if (e.kind == kind && (object.empty() || e.object == object)) ++n;
    return n;
}

// The pointer goes into events_, so a later Add or Clear may invalidate it.
const FractureEvent* FractureLog::Last(FractureEventKind kind) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

}  // namespace sw
