/*
 * Keeps a breakable object's damage, activation and broken state, and decides which pieces break.
 * Find and Gather turn struck colliders into breakable objects; ApplyDamage, Demolish or
 * DemolishParts then choose the pieces. A plain mesh is shattered whole, while a cluster sends
 * each chosen part through BreakPart and lets FinishIfEmpty close it when none is left.
 * brokenParts_ filters what still counts as a part, and demolished is the final state that stops
 * further damage and breaking.
 */
#include "platform/fracture/fracturable.h"

#include <algorithm>
#include <cmath>

#include "platform/fracture/fracture_log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void Fracturable::Describe(TypeBuilder<Fracturable>& t) {
    t.Field("objectType", &Fracturable::objectType);
    t.Field("simulationType", &Fracturable::simulationType);
    t.Field("activateByImpact", &Fracturable::activateByImpact);
    t.Field("damageEnabled", &Fracturable::damageEnabled);
    t.Field("maxDamage", &Fracturable::maxDamage);
    t.Field("currentDamage", &Fracturable::currentDamage);
    t.Field("fragmentCount", &Fracturable::fragmentCount);
    t.Field("fragmentLifetime", &Fracturable::fragmentLifetime);
    t.Field("fragmentSpeed", &Fracturable::fragmentSpeed);
    t.Field("fragmentMass", &Fracturable::fragmentMass);
    t.Field("fragmentLayer", &Fracturable::fragmentLayer);
    t.Field("impactDebris", &Fracturable::impactDebris);
    t.Field("impactDust", &Fracturable::impactDust);
    t.Field("activated", &Fracturable::activated);
    t.Field("demolished", &Fracturable::demolished);
    t.Op("Activate", &Fracturable::ActivateOp);
    t.Op("Demolish", &Fracturable::DemolishOp);
}

// ---- Finding -----------------------------------------------------------------------------------

Fracturable* Fracturable::Find(const Collider& collider) {
    Rigidbody* rb = collider.attachedRigidbody();
    if (!rb) rb = collider.FindRigidbody();
    if (rb)
        if (auto* f = rb->object().GetComponent<Fracturable>()) return f;
    if (auto* f = collider.object().GetComponent<Fracturable>()) return f;
    // A part of a cluster that has no body yet (an inactive cluster of static parts).
    for (Transform* t = collider.transform().parent(); t; t = t->parent())
        if (auto* f = t->object().GetComponent<Fracturable>())
            return f->objectType == FractureObjectType::ConnectedCluster && f->PartOf(collider) ? f : nullptr;
    // Reached only when no ancestor is breakable: the walk above stops at the nearest one and
    // answers null there if it is a plain mesh or the collider's part is already broken.
    return nullptr;
}

FractureGathering Fracturable::Gather(World& world, const Vec3& point, float radius, LayerMask mask) {
    FractureGathering out;
    PhysicsSystem* physics = world.GetSystem<PhysicsSystem>();
    if (!physics || !physics->service()) return out;
    physics->SyncTransforms();
    out.colliders = physics->OverlapSphere({point, std::max(radius, 0.0f), mask});
    // Five colliders that resolve to one cluster stay five entries in colliders but make one in
    // objects.
    for (Collider* c : out.colliders)
        if (Fracturable* f = Find(*c); f && std::find(out.objects.begin(), out.objects.end(), f) == out.objects.end())
            out.objects.push_back(f);
    return out;
}

// ---- State -------------------------------------------------------------------------------------

Rigidbody* Fracturable::body() const { return object().GetComponent<Rigidbody>(); }

bool Fracturable::IsPart(const Object& child) const {
    if (objectType != FractureObjectType::ConnectedCluster) return false;
    if (child.transform().parent() != &transform() || !child.activeInHierarchy()) return false;
    // BreakPart leaves the child active, so this id list, not the active state, tells a broken
    // part from a whole one.
    if (std::find(brokenParts_.begin(), brokenParts_.end(), child.id()) != brokenParts_.end()) return false;
    return const_cast<Object&>(child).GetComponentInChildren<Collider>() != nullptr;
}

std::vector<Object*> Fracturable::parts() const {
    std::vector<Object*> out;
    if (objectType != FractureObjectType::ConnectedCluster) return out;
    for (Transform* child : transform().children())
        if (IsPart(child->object())) out.push_back(&child->object());
    return out;
}

// Climbs from the collider to the ancestor directly under the cluster's object and tests that
// child. A collider on the cluster's own object or inside a broken part gives null.
Object* Fracturable::PartOf(const Collider& collider) const {
    for (Transform* t = &collider.transform(); t; t = t->parent())
        if (t->parent() == &transform()) return IsPart(t->object()) ? &t->object() : nullptr;
    return nullptr;
}

// A waiting object without a body gets none until Activate; one that has a body is held kinematic.
// A Dynamic object gets a body here if it lacks one, and isKinematic is overwritten with false.
void Fracturable::OnCreated() {
    Rigidbody* rb = body();
    if (!rb && !waiting() && !demolished) rb = object().AddComponent<Rigidbody>();
    if (rb) rb->isKinematic = waiting();
}

void Fracturable::Record(FractureEvent event) const {
    FractureLog* log = world().GetService<FractureLog>();
    if (!log) return;
    event.frame = world().clock().frameCount();
    log->Add(std::move(event));
}

// ---- Operations --------------------------------------------------------------------------------

bool Fracturable::ApplyDamage(float amount, const Vec3& point, float radius) {
    // The negated comparison refuses a NaN amount too.
    if (!damageEnabled || demolished || !(amount > 0.0f)) return false;
    currentDamage += amount;
    FractureEvent e{0, FractureEventKind::Damaged, object().name(), amount, point, radius, currentDamage, 0};
    // Reaching the limit exactly is enough to break. With maxDamage 100 and 70 taken, a hit of 20
    // gives 90 and is only recorded; another 20 gives 110 and breaks.
    if (currentDamage < maxDamage) {
        Record(e);
        return false;
    }
    if (objectType == FractureObjectType::Mesh) {
        Record(e);
        return Demolish();
    }
    // A cluster loses the parts near the point and can take damage again.
    const std::vector<Object*> near = PartsWithin(point, radius);
    // Overshoot is dropped: a total of 110 against 100 restarts at 0, not 10. The Damaged record
    // copied the total beforehand, while the part records that follow carry 0.
    currentDamage = 0.0f;
    e.count = static_cast<int>(near.size());
    Record(e);
    for (Object* part : near) BreakPart(*part);
    FinishIfEmpty();
    return demolished;
}

bool Fracturable::Activate() {
    if (demolished || !waiting()) return false;
    simulationType = FractureSimulation::Dynamic;
    activated = true;
    Rigidbody* rb = body();
    if (!rb) rb = object().AddComponent<Rigidbody>();
    rb->isKinematic = false;
    Record({0, FractureEventKind::Activated, object().name(), 0, transform().position(), 0, currentDamage, 0});
    return true;
}

bool Fracturable::Demolish() {
    if (demolished) return false;
    if (objectType == FractureObjectType::ConnectedCluster) {
        // parts() returns a separate list, so breaking parts does not disturb this loop.
        for (Object* part : parts()) BreakPart(*part);
        FinishIfEmpty();
        return true;
    }
    // Must come before the body is disabled: Shatter passes on the body's velocity only while the
    // body is enabled.
    Shatter(object());
    demolished = true;
    if (Rigidbody* rb = body()) rb->SetEnabled(false);
    Record({0, FractureEventKind::Demolished, object().name(), 0, transform().position(), 0, currentDamage, 0});
    return true;
}

int Fracturable::DemolishParts(std::span<Collider* const> colliders) {
    if (objectType != FractureObjectType::ConnectedCluster || demolished) return 0;
    // Parts are gathered first, once each, so a part struck through two colliders breaks and
    // counts once; null colliders are skipped.
    std::vector<Object*> hit;
    for (Collider* c : colliders)
        if (Object* part = c ? PartOf(*c) : nullptr; part && std::find(hit.begin(), hit.end(), part) == hit.end())
            hit.push_back(part);
    for (Object* part : hit) BreakPart(*part);
    FinishIfEmpty();
    return static_cast<int>(hit.size());
}

bool Fracturable::DemolishPartHit(Collider* collider) {
    Collider* one[] = {collider};
    return DemolishParts(one) == 1;
}

// Does not check whether the cluster is now empty; callers run FinishIfEmpty after their last
// part.
void Fracturable::BreakPart(Object& part) {
    Shatter(part);
    brokenParts_.push_back(part.id());
    Record({0, FractureEventKind::PartDemolished, part.name(), 0, part.transform().position(), 0, currentDamage, 0});
}

void Fracturable::FinishIfEmpty() {
    if (demolished || objectType != FractureObjectType::ConnectedCluster || !parts().empty()) return;
    demolished = true;
    // The parts share this body, so it stays enabled until the last one is gone and each Shatter
    // can still read its velocity.
    if (Rigidbody* rb = body()) rb->SetEnabled(false);
    Record({0, FractureEventKind::Demolished, object().name(), 0, transform().position(), 0, currentDamage, 0});
}

std::vector<Object*> Fracturable::PartsWithin(const Vec3& point, float radius) const {
    const std::vector<Object*> all = parts();
    std::vector<Object*> out;
    if (all.empty()) return out;
    PhysicsSystem* physics = world().GetSystem<PhysicsSystem>();
    if (physics && physics->service()) {
        physics->SyncTransforms();
        for (Collider* c : physics->OverlapSphere({point, std::max(radius, 0.0f), kAllLayers}))
            if (Object* part = PartOf(*c); part && std::find(out.begin(), out.end(), part) == out.end()) out.push_back(part);
    } else {
        for (Object* part : all)
            if (math::Distance(part->transform().position(), point) <= radius) out.push_back(part);
    }
    if (out.empty()) {
        // Nothing within the radius: the part nearest the point breaks.
        Object* nearest = all.front();
        // The strict comparison keeps the earlier part when two are equally near.
        for (Object* part : all)
            if (math::Distance(part->transform().position(), point) < math::Distance(nearest->transform().position(), point))
                nearest = part;
        out.push_back(nearest);
    }
    // In the parts' order, whatever order the query answered in.
    std::sort(out.begin(), out.end(), [&](Object* a, Object* b) {
        // Every entry of out is also in all, so its index there is its rank: {C, A} out of {A, B,
        // C} becomes {A, C}. The order matters because each Shatter draws from the world's
        // generator in turn.
        return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
    });
    return out;
}

}  // namespace sw
