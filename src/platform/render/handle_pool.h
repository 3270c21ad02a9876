#pragma once
// A pool of records addressed by 32-bit handles: low 20 bits slot index + 1, high 12 bits generation,
// so a destroyed handle stays invalid after its slot is reused (until 4096 reuses of one slot).
// Internal to the render service.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sw {

template <class T>
class HandlePool {
public:
    // Adds a record; returns its handle (never 0).
    uint32_t Add(T item) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.item.emplace(std::move(item));
        ++count_;
        return (s.generation << kIndexBits) | (index + 1);
    }
    // Removes a record; unknown handles are ignored. Returns whether one was removed.
    bool Remove(uint32_t handle) {
        Slot* s = SlotOf(handle);
        if (!s) return false;
        s->item.reset();
        s->generation = (s->generation + 1) & kGenerationMask;
        if (s->generation == 0) s->generation = 1;
        free_.push_back((handle & kIndexMask) - 1);
        --count_;
        return true;
    }
    // Returns the record of a handle, or null when the handle is 0, stale or unknown.
    T* Get(uint32_t handle) {
        Slot* s = SlotOf(handle);
        return s ? &*s->item : nullptr;
    }
    const T* Get(uint32_t handle) const { return const_cast<HandlePool*>(this)->Get(handle); }
    // Calls f(handle, record) for every live record, in slot order.
    template <class F>
    void ForEach(F&& f) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].item) f((slots_[i].generation << kIndexBits) | (i + 1), *slots_[i].item);
    }
    template <class F>
    void ForEach(F&& f) const {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].item) f((slots_[i].generation << kIndexBits) | (i + 1), *slots_[i].item);
    }
    size_t size() const { return count_; }

private:
    static constexpr uint32_t kIndexBits = 20;
    static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;
    struct Slot {
        std::optional<T> item;
        uint32_t generation = 1;
    };
    Slot* SlotOf(uint32_t handle) {
        uint32_t index = handle & kIndexMask;
        if (index == 0 || index > slots_.size()) return nullptr;
        Slot& s = slots_[index - 1];
        if (!s.item || s.generation != (handle >> kIndexBits)) return nullptr;
        return &s;
    }
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace sw
