#pragma once
// The impact of a shot or a storm-cloud strike on breakable objects: activates the struck
// fractured objects, breaks connected clusters' parts and pushes the bodies. With a radius of
// 0 it acts on the struck object and the collider the ray hit; with a radius above 0, on every
// breakable object within the radius of the point on the mask's layers.

#include <string>

#include "platform/physics/physics_types.h"
#include "platform/scene/math.h"

namespace sw {

class Collider;
class Object;
struct TemplateAsset;
class Transform;
class World;

struct ImpactSettings {
    float radius = 1;        // [m]
    float strength = 2;      // impulse per metre of push vector [N·s/m]
    bool affectInactive = true;  // push bodies of inactive breakables too
    bool demolishCluster = true;
    LayerMask mask = kAllLayers;
};

// Impacts target at point with push (the direction and size of the push [m]); rayHit is the
// collider a ray struck (radius 0), or nullptr.
void FractureImpact(World& world, Transform& target, const Vec3& point, const Vec3& push, Collider* rayHit,
                    const ImpactSettings& s);

// Plays a clip (resource path) once at a world position [m]; nothing without audio or clip.
void PlayClipAt(World& world, const std::string& clip, const Vec3& position, float volume);

}  // namespace sw

namespace sw {
// Instantiates an effect template at a world pose.
Object* SpawnAt(World& world, const TemplateAsset& effect, const Vec3& position, const Quat& rotation);
}  // namespace sw
