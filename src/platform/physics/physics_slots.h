#pragma once
// Records addressed by physics handles, shared by the backends: a handle carries a slot index
// and a generation count, so a removed record's handle stays stale when its slot is reused.
// T needs an `Id id` member, which Make sets.

#include <cstdint>
#include <memory>
#include <vector>

namespace sw {

template <class T, class Id>
class PhysicsSlots {
public:
    static constexpr std::uint32_t kIndexBits = 20;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

    // Returns the record of a live handle, or null for a stale or empty one.
    T* Get(Id id) const {
        const std::uint32_t index = (id.value & kIndexMask);
        if (index == 0 || index > items_.size()) return nullptr;
        T* item = items_[index - 1].get();
        return (item && item->id == id) ? item : nullptr;
    }
    // Makes a record in a free slot, with the slot's next generation in its id.
    T* Make() {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            items_.emplace_back();
            generations_.push_back(0);
            index = std::uint32_t(items_.size());
        }
        std::uint32_t& gen = generations_[index - 1];
        gen = (gen + 1) & ((1u << (32 - kIndexBits)) - 1);
        if (gen == 0) gen = 1;
        items_[index - 1] = std::make_unique<T>();
        items_[index - 1]->id = Id{(gen << kIndexBits) | index};
        return items_[index - 1].get();
    }
    // Frees a record's slot; its handle reads as stale from now on.
    void Free(T* item) {
        const std::uint32_t index = item->id.value & kIndexMask;
        items_[index - 1].reset();
        free_.push_back(index);
    }
    // Calls f on every live record, in slot order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& item : items_)
            if (item) f(*item);
    }

private:
    std::vector<std::unique_ptr<T>> items_;
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_;
};

}  // namespace sw
