#pragma once
// Fracturable: makes its object breakable. Game code damages it at a point with a radius,
// activates it (an inactive or kinematic object becomes a dynamic body that falls and can be
// pushed), demolishes it, or breaks parts of a connected cluster, and plays impact debris and
// dust where it was struck.
//
// Demolishing hides the object's (or part's) mesh renderers and takes out its colliders, then
// makes fragments at the scene root: small boxes inside the broken piece's bounds, drawn with
// its first material and its mesh's first colour, each a dynamic physics body pushed outward
// from the piece's centre, and each removed after fragmentLifetime (FractureFragment). The
// object itself stays active (components on it go on running); its body is dropped when the
// whole object is gone.
// A connected cluster's parts are the direct children of its object that carry a collider;
// they share the object's body. A cluster is demolished when its last part is.
// Damage: with damage enabled, damage adds up in currentDamage; reaching maxDamage demolishes
// a plain mesh, or breaks the cluster parts within the radius of the point (the nearest part
// when none is) and starts the count again.
// Every random draw comes from the world's generator. Without a physics service fragments are
// still made (without bodies) and distances are measured to the parts' origins; without a
// render system nothing is drawn. A FractureLog service in the world records what happens.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/fracture/fracture_types.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace sw {

template <class T> class TypeBuilder;
class Collider;
class Fracturable;
class Rigidbody;
struct MaterialAsset;
struct MeshAsset;

// Colliders near a point and the distinct breakable objects they belong to.
struct FractureGathering {
    std::vector<Collider*> colliders;   // every collider within the radius, in query order
    std::vector<Fracturable*> objects;    // each breakable object among them once, in first-seen order
};

class Fracturable : public Component {
public:
    // ---- Authored settings ----
    FractureObjectType objectType = FractureObjectType::Mesh;
    FractureSimulation simulationType = FractureSimulation::Inactive;  // becomes Dynamic on activation
    bool activateByImpact = true;  // impacts (the game's rule) may activate it
    bool damageEnabled = false;    // whether ApplyDamage counts
    float maxDamage = 100.0f;      // [> 0] damage that breaks it
    float currentDamage = 0.0f;    // [>= 0] damage taken so far
    int fragmentCount = 8;         // [1..64] fragments per broken object or part
    float fragmentLifetime = 4.0f; // [s, scaled] until fragments are removed; <= 0 keeps them
    float fragmentSpeed = 2.0f;    // [m/s] outward speed given to fragments
    float fragmentMass = 0.0f;     // [kg] of each fragment; 0: the body's mass shared out (0.1 without a body)
    std::string fragmentLayer;     // layer name of the fragments; empty: the object's layer
    bool impactDebris = true;      // ImpactParticles plays flying chips
    bool impactDust = true;        // ImpactParticles plays a dust puff
    // ---- State ----
    bool activated = false;   // activated since it was made
    bool demolished = false;  // broken for good (a cluster: every part)

    // Registers the fields (in the order above) and the operations "Activate" and "Demolish".
    static void Describe(TypeBuilder<Fracturable>& t);

    // ---- Finding ----
    // Returns the breakable object a collider belongs to: the one on its attached body's object,
    // else on its own object, else the connected cluster it is a part of; null for none.
    static Fracturable* Find(const Collider& collider);
    // Returns the colliders within radius [m, >= 0] of point on the layers of mask and the
    // distinct breakable objects among them (found as Find does); empty without physics.
    static FractureGathering Gather(World& world, const Vec3& point, float radius, LayerMask mask = kAllLayers);

    // ---- Operations ----
    // Adds amount of damage at a world point with a radius [m, >= 0]; returns whether the whole
    // object was demolished by it. Nothing when damage is off, amount <= 0 or already demolished.
    bool ApplyDamage(float amount, const Vec3& point, float radius);
    // Turns an inactive or kinematic object into a dynamic body (adding a Rigidbody of 1 kg when it
    // has none); returns whether it changed. Nothing once demolished.
    bool Activate();
    // Breaks the whole object (a cluster: every part left); returns false when already demolished.
    bool Demolish();
    // Breaks the cluster parts that the colliders belong to (others' colliders are ignored);
    // returns how many parts broke. Nothing for a plain mesh.
    int DemolishParts(std::span<Collider* const> colliders);
    // Breaks the cluster part a ray or sweep hit (its collider); returns whether one broke.
    bool DemolishPartHit(Collider* collider);
    // Plays the debris and dust effects at a world position [m].
    void ImpactParticles(const Vec3& position);

    // ---- State ----
    // Returns the cluster parts not yet broken (empty for a plain mesh).
    std::vector<Object*> parts() const;
    // Returns the part of this cluster that the collider belongs to, or null.
    Object* PartOf(const Collider& collider) const;
    // Returns the object's physics body, or null.
    Rigidbody* body() const;
    // Returns whether the object still waits to be activated (inactive or kinematic).
    bool waiting() const { return simulationType != FractureSimulation::Dynamic; }

    void OnCreated() override;

private:
    void ActivateOp() { Activate(); }
    void DemolishOp() { Demolish(); }
    // Breaks one piece (the object itself or a part): hides it and makes its fragments.
    void Shatter(Object& piece);
    void BreakPart(Object& part);
    bool IsPart(const Object& child) const;
    void FinishIfEmpty();
    std::vector<Object*> PartsWithin(const Vec3& point, float radius) const;
    void Record(FractureEvent event) const;
    const std::shared_ptr<MeshAsset>& FragmentMesh(Color color);
    const std::shared_ptr<MaterialAsset>& ParticleMaterial();

    std::vector<std::uint64_t> brokenParts_;  // object ids of the cluster parts already broken
    std::vector<std::pair<Color, std::shared_ptr<MeshAsset>>> fragmentMeshes_;  // unit boxes by colour
    std::shared_ptr<MaterialAsset> particleMaterial_;  // alpha-blended sprites for the impact effects
};

}  // namespace sw
