/*
 * Keeps agents in a slot array and answers every query that needs a mesh with a fixed negative
 * result. A handle packs a slot number and a generation, and the per-agent calls that keep or
 * report state go through Find, which turns away stale handles. Since agentState leaves onMesh
 * false, NavigationSystem::NavigationStep does not write these agents' poses back to their
 * objects.
 */
#include "platform/navigation/null_navigation.h"

#include "platform/navigation/nav_data.h"

namespace sw {

NavLoadResult NullNavigation::LoadNavMesh(std::span<const std::uint8_t> data) {
    const NavDataView view = ReadNavData(data);
    // A failed load returns before loaded_ is touched, so an earlier successful load still counts.
    if (!view.ok()) return {NavLoadStatus::Unreadable, ToString(view.status)};
    loaded_ = true;
    return {NavLoadStatus::Loaded, {}};
}

void NullNavigation::UnloadNavMesh() { loaded_ = false; }

NavMeshInfo NullNavigation::navMeshInfo() const {
    NavMeshInfo info;
    info.loaded = loaded_;
    return info;
}

NavAgentHandle NullNavigation::CreateAgent(const NavAgentDesc& desc) {
    std::size_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // The low 16 bits of a handle hold slot + 1, so slot 0xFFFE is the last that fits. At the
        // limit the caller gets the zero handle.
        if (agents_.size() >= 0xFFFF) return {};
        slot = agents_.size();
        agents_.emplace_back();
    }
    // Taken after emplace_back, which may move the array. The slot's generation is left as
    // DestroyAgent set it.
    Agent& a = agents_[slot];
    a.alive = true;
    a.desc = desc;
    // Storing slot + 1 keeps a live handle from being zero. The first agent gets 0x00010001; once
    // it is destroyed and its slot reused, the next handle is 0x00020001.
    return NavAgentHandle{(a.generation << 16) | static_cast<std::uint32_t>(slot + 1)};
}

void NullNavigation::DestroyAgent(NavAgentHandle h) {
    Agent* a = Find(h);
    if (!a) return;
    a->alive = false;
    // Raising the generation makes all handles to the old agent stale. It wraps within 16 bits and
    // skips 0: 0xFFFF is followed by 1.
    a->generation = (a->generation + 1) & 0xFFFFu;
    if (a->generation == 0) a->generation = 1;
    freeSlots_.push_back(static_cast<std::uint32_t>(a - agents_.data()));
}

bool NullNavigation::IsAgent(NavAgentHandle h) const { return Find(h) != nullptr; }

void NullNavigation::SetAgentEnabled(NavAgentHandle h, bool enabled) {
    if (Agent* a = Find(h)) a->desc.enabled = enabled;
}

void NullNavigation::SetAgentParams(NavAgentHandle h, const NavAgentParams& params) {
    if (Agent* a = Find(h)) a->desc.params = params;
}

NavAgentParams NullNavigation::agentParams(NavAgentHandle h) const {
    const Agent* a = Find(h);
    return a ? a->desc.params : NavAgentParams{};
}

NavAgentState NullNavigation::agentState(NavAgentHandle h) const {
    NavAgentState s;
    const Agent* a = Find(h);
    // A stale handle yields the default state, with valid false.
    if (!a) return s;
    s.valid = true;
    s.enabled = a->desc.enabled;
    s.position = a->desc.position;
    s.rotation = a->desc.rotation;
    return s;
}

float NullNavigation::RemainingDistance(NavAgentHandle) const { return 0; }

NavSampleStatus NullNavigation::PlaceAgent(NavAgentHandle, const Vec3&) {
    return NavSampleStatus::NotFound;
}

void NullNavigation::SetSimulatedPosition(NavAgentHandle h, const Vec3& position) {
    if (Agent* a = Find(h)) a->desc.position = position;
}

void NullNavigation::SetAgentRotation(NavAgentHandle h, const Quat& rotation) {
    if (Agent* a = Find(h)) a->desc.rotation = rotation;
}

void NullNavigation::SetAgentVelocity(NavAgentHandle, const Vec3&) {}

NavRequestStatus NullNavigation::SetAgentGoal(NavAgentHandle h, const Vec3&) { return Refusal(h); }

NavRequestStatus NullNavigation::FollowPath(NavAgentHandle h, const NavPath&) { return Refusal(h); }

void NullNavigation::ClearAgentPath(NavAgentHandle) {}

NavSampleResult NullNavigation::FindNearestPoint(const NavSampleParams&) const { return {}; }

NavPath NullNavigation::FindPath(const NavPathParams&) const { return {}; }

void NullNavigation::Step(float) {}

NullNavigation::Agent* NullNavigation::Find(NavAgentHandle h) {
    const std::size_t slot = h.value & 0xFFFFu;
    // Low bits of 0 mean no agent; checking the range before indexing also covers made-up handles.
    if (slot == 0 || slot > agents_.size()) return nullptr;
    Agent& a = agents_[slot - 1];
    return a.alive && a.generation == (h.value >> 16) ? &a : nullptr;
}

const NullNavigation::Agent* NullNavigation::Find(NavAgentHandle h) const {
    // The cast only shares the lookup: the other overload changes nothing, and the result is const
    // again.
    return const_cast<NullNavigation*>(this)->Find(h);
}

// Tests run from the handle to the agent to the mesh, so the caller learns the first obstacle. An
// enabled agent is refused too, as it is never on a mesh.
NavRequestStatus NullNavigation::Refusal(NavAgentHandle h) const {
    const Agent* a = Find(h);
    if (!a) return NavRequestStatus::NoAgent;
    if (!a->desc.enabled) return NavRequestStatus::Disabled;
    return NavRequestStatus::AgentOffMesh;
}

}  // namespace sw
