/*
 * Applies a hit to breakable objects, and offers two small helpers that play a sound and place an
 * effect at a point. An impact first breaks or activates objects, collecting rigid bodies on the
 * way, and pushes those bodies last.
 */
#include "weapons/fracture_impact.h"

#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/clip_library.h"
#include "platform/fracture/fracturable.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void FractureImpact(World& world, Transform& target, const Vec3& point, const Vec3& push, Collider* rayHit,
                    const ImpactSettings& s) {
    std::vector<Rigidbody*> bodies;
    if (s.radius <= 0) {
        // The struck object's own component comes first; the hit collider is asked only when there
        // is none.
        Fracturable* f = target.object().GetComponent<Fracturable>();
        if (!f && rayHit) f = Fracturable::Find(*rayHit);
        if (f && f->objectType == FractureObjectType::Mesh && f->activateByImpact && f->waiting()) f->Activate();
        if (f && f->objectType == FractureObjectType::ConnectedCluster && s.demolishCluster && rayHit)
            f->DemolishPartHit(rayHit);
        // Read after the activation and demolition above, so the push goes to the body the
        // collider belongs to by then.
        if (rayHit && rayHit->attachedRigidbody()) bodies.push_back(rayHit->attachedRigidbody());
    } else {
        FractureGathering g = Fracturable::Gather(world, point, s.radius, s.mask);
        if (g.colliders.empty()) return;
        // Clusters lose their struck parts in a first pass over all objects, before the second
        // pass activates those still waiting.
        for (Fracturable* f : g.objects)
            if (f->objectType == FractureObjectType::ConnectedCluster && s.demolishCluster) f->DemolishParts(g.colliders);
        for (Fracturable* f : g.objects)
            if (f->activateByImpact && f->waiting()) f->Activate();
        if (s.strength > 0) {
            for (Fracturable* f : g.objects) {
                // With affectInactive off, bodies of objects inactive in the hierarchy get no
                // push, though the passes above have already acted on them.
                if (!s.affectInactive && !f->object().activeInHierarchy()) continue;
                if (Rigidbody* b = f->body()) bodies.push_back(b);
            }
        }
    }
    if (s.strength == 0) return;
    // The length of push scales the impulse: a push of 3 m at strength 2 gives 6 N·s. Kinematic
    // bodies do not respond to forces and are skipped.
    for (Rigidbody* b : bodies)
        if (!b->isKinematic) b->AddForceAtPosition(push * s.strength, point, ForceMode::Impulse);
}

void PlayClipAt(World& world, const std::string& clip, const Vec3& position, float volume) {
    if (clip.empty()) return;
    AudioService* audio = world.GetService<AudioService>();
    ClipLibrary* library = world.GetService<ClipLibrary>();
    if (!audio || !library) return;
    ClipResult r = library->Get(clip);
    // A clip that could not be loaded is passed over in silence.
    if (r.clip.valid()) audio->PlayClipAt(r.clip, position, volume);
}

// Returns null when the template gives no object, so callers must check before using the result.
Object* SpawnAt(World& world, const TemplateAsset& effect, const Vec3& position, const Quat& rotation) {
    Object* o = world.Instantiate(effect);
    if (o) o->transform().SetPositionAndRotation(position, rotation);
    return o;
}

}  // namespace sw
