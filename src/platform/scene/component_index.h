#pragma once
// The world's components by type, so that a search costs what it finds rather than the
// number of components alive.
//
// Every component is registered under its exact (most derived) type when it is attached
// and leaves when it is destroyed; each exact type keeps its members in creation order.
// A search for T asks which exact types are, or derive from, T: the answer is worked out
// once per pair of exact type and searched type, with one dynamic_cast on a live member,
// and kept with the pointer adjustment from Component to T, so no search casts again.
// A search over several exact types merges their members back into creation order.
//
// The index also records which per-frame hooks an exact type overrides (given by the
// template that made the component), so the world's frame visits only the components
// that have work in a stage.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_list.h"

namespace sw {

// Per-frame hooks a component type overrides.
enum ComponentHook : std::uint8_t {
    kHookUpdate = 1,
    kHookPhysicsStep = 2,
    kHookLateUpdate = 4,
    kHookAll = 7,
};

// Returns the hooks T overrides (a class between Component and T declares them). A hook
// declared where this cannot see it (not public) counts as overridden.
template <class T>
constexpr std::uint8_t HooksOf() {
    std::uint8_t h = 0;
    if constexpr (requires { &T::OnUpdate; }) {
        if (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) h |= kHookUpdate;
    } else {
        h |= kHookUpdate;
    }
    if constexpr (requires { &T::OnPhysicsStep; }) {
        if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) h |= kHookPhysicsStep;
    } else {
        h |= kHookPhysicsStep;
    }
    if constexpr (requires { &T::OnLateUpdate; }) {
        if (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    } else {
        h |= kHookLateUpdate;
    }
    return h;
}

class ComponentIndex {
public:
    using Caster = void* (*)(Component*);
    static constexpr std::uint32_t kNoQuery = ~std::uint32_t(0);

    // Returns the search slot of T (made on first use).
    template <class T>
    std::uint32_t QueryOf() const {
        // A small direct-mapped cache before the map: GetComponent asks this for every call.
        const std::type_info* type = &typeid(T);
        Recent& r = recent_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kRecent];
        if (r.type != type) {
            r.query = Query(*type, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
            r.type = type;
        }
        return r.query;
    }
    std::uint32_t Query(const std::type_info& type, Caster cast) const;

    // Returns c as the searched type, or nullptr when it is not one.
    void* Cast(std::uint32_t query, Component& c) const {
        const Exact& e = exacts_[c.exact_];
        const Match& m = query < e.matches.size() && e.matches[query].state != kUnknown ? e.matches[query]
                                                                                       : Resolve(c.exact_, query, c);
        return m.state == kYes ? reinterpret_cast<char*>(&c) + m.offset : nullptr;
    }

    // Adds every component of the search's types whose object is active and which is not
    // being destroyed, in creation order.
    void Gather(std::uint32_t query, std::vector<void*>& out) const;
    // Returns the first such component, or nullptr.
    void* First(std::uint32_t query) const;
    // Adds every component of the search's types not yet destroyed, active or not, also
    // those being destroyed, in no set order.
    void GatherAll(std::uint32_t query, std::vector<Component*>& out) const;

    // Grows whenever a component of the search's types comes or goes.
    std::uint64_t Version(std::uint32_t query) const;

    // Registers a component just attached; hooks are its exact type's (HooksOf).
    void Add(Component& c, std::uint8_t hooks);
    // Takes out a component being destroyed.
    void Remove(Component& c);
    // Returns the hooks of c's exact type.
    std::uint8_t HooksOf(const Component& c) const;
    // Drops the holes that removals left (cheap when few were made).
    void Compact();

private:
    enum : std::int8_t { kUnknown = 0, kNo = 1, kYes = 2 };
    struct Match {
        std::int8_t state = kUnknown;
        std::ptrdiff_t offset = 0;  // from the Component base to the searched type
    };
    struct Exact {
        ComponentList members;
        std::vector<Match> matches;  // per search; shorter or unknown: not worked out yet
        std::uint8_t hooks = kHookAll;
        bool holed = false;          // listed in holed_
        std::uint64_t version = 0;   // grows with every member added or removed
    };
    struct Search {
        Caster cast;
        std::vector<std::uint32_t> exacts;  // exact types that are the searched type
    };

    const Match& Resolve(std::uint32_t exact, std::uint32_t query, Component& c) const;
    static bool Visible(const Component& c);
    void* At(const Exact& e, std::uint32_t query, Component* c) const {
        return reinterpret_cast<char*>(c) + e.matches[query].offset;
    }

    struct Recent {
        const std::type_info* type = nullptr;
        std::uint32_t query = 0;
    };
    static constexpr std::size_t kRecent = 128;
    mutable Recent recent_[kRecent];
    mutable std::unordered_map<const std::type_info*, std::uint32_t> exactIds_;
    mutable std::unordered_map<const std::type_info*, std::uint32_t> queryIds_;
    mutable std::vector<Exact> exacts_;
    mutable std::vector<Search> searches_;
    std::vector<std::uint32_t> holed_;  // exact types with holes
    mutable std::vector<std::pair<std::uint64_t, void*>> merge_;
};

}  // namespace sw
