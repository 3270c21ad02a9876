#pragma once
// FractureLog: the fracture package's recording side. When a world has one as a service
// (World::SetService(std::make_unique<FractureLog>())), every breakable object of that world
// appends what happens to it: damage taken, activation, demolition of objects and cluster parts,
// fragments made and impact effects played. Tests and tools read it; the game runs without it.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/fracture/fracture_types.h"

namespace sw {

class FractureLog {
public:
    // Appends a record.
    void Add(FractureEvent event) { events_.push_back(std::move(event)); }
    // Returns every record, oldest first.
    const std::vector<FractureEvent>& events() const { return events_; }
    // Returns how many records are of kind (and, when object is not empty, about that object).
    int Count(FractureEventKind kind, std::string_view object = {}) const;
    // Returns the last record of kind, or null.
    const FractureEvent* Last(FractureEventKind kind) const;
    // Forgets every record.
    void Clear() { events_.clear(); }

private:
    std::vector<FractureEvent> events_;
};

}  // namespace sw
