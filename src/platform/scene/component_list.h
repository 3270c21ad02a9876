#pragma once
// Components in creation order, with cheap removal: an entry is found by its creation
// number (binary search) and left as a hole, and holes are dropped once they are at least
// half of the list, so removal and compaction cost what was removed, not the list.
// Visiting by index while components are added is safe: additions go to the end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sw {

class Component;

class ComponentList {
public:
    struct Entry {
        std::uint64_t seq;  // creation number, growing
        Component* c;       // null once removed
    };

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Component* operator[](std::size_t i) const { return entries_[i].c; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Appends c; seq must exceed every seq in the list.
    void Add(std::uint64_t seq, Component* c) { entries_.push_back({seq, c}); }
    // Leaves a hole where the entry numbered seq is; returns whether it was there.
    bool Remove(std::uint64_t seq) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), seq,
                                   [](const Entry& e, std::uint64_t s) { return e.seq < s; });
        if (it == entries_.end() || it->seq != seq || !it->c) return false;
        it->c = nullptr;
        ++holes_;
        return true;
    }
    // Drops the holes when they are many (force: always).
    void Compact(bool force = false) {
        if (holes_ == 0 || (!force && holes_ * 2 < entries_.size())) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.c; }),
                       entries_.end());
        holes_ = 0;
    }
    std::size_t holes() const { return holes_; }

private:
    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
};

}  // namespace sw
