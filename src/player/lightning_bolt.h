#pragma once
// The storm cloud's lightning bolt: on its object (the cloud's "lightning", switched on by the
// player's strike), it draws a jagged bolt from its own position under the cloud to the point
// struck, as thin bright segments inside a wider glow, and flashes a light at the cloud and one
// at the struck point, for a moment after each strike. The bolt re-forks a few times while it
// is seen and follows the cloud as the player walks on. Its segments are plain boxes of one
// mesh and two materials, so every bolt is two instanced draws. Its kinks come from its own
// generator: a strike does not change the game's random sequence.

#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/material_asset.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/random.h"
#include "platform/scene/ref.h"

namespace sw {

class Light;
class Object;
class Transform;

class LightningBolt : public Component {
public:
    AssetRef<MaterialAsset> coreMaterial;  // the bolt's bright core
    AssetRef<MaterialAsset> glowMaterial;  // the wide glow around it
    int kinks = 6;                         // bends between the cloud and the target [>= 0]
    float jitter = 0.28f;                  // sideways reach of a bend [m]
    float edgeReach = 0.7f;                // the bolt leaves the cloud this far out toward the target [m]
    float coreWidth = 0.07f;               // [m]
    float glowWidth = 0.34f;               // [m]
    float showTime = 0.45f;                // the bolt is seen this long after a strike [s, scaled]
    float forkTime = 0.09f;                // it takes a new path this often while seen [s, scaled]
    Ref<Light> cloudLight;                 // flashes at the cloud
    Ref<Light> impactLight;                // flashes at the struck point
    float cloudIntensity = 2.2f;
    float impactIntensity = 4.0f;
    Ref<Transform> groundFlashes;          // the ground flash effects, put under the struck point

    // Draws a bolt from here to target [m, world] from now on, for showTime.
    void StrikeAt(const Vec3& target);
    // Returns whether the bolt is drawn now.
    bool showing() const { return shown_; }
    // Returns the point last struck [m, world].
    const Vec3& target() const { return target_; }
    // Returns where the bolt leaves the cloud now: under it, moved out toward the target [m, world].
    Vec3 origin() const;

    void OnLateUpdate() override;
    void OnDisabled() override;

    static void Describe(TypeBuilder<LightningBolt>& t);

private:
    struct Segment {
        Object* core = nullptr;
        Object* glow = nullptr;
    };
    void EnsureSegments();
    void Fork();
    void Layout();
    void Show(bool on);
    Object* MakeSegment(const char* name, const AssetRef<MaterialAsset>& material);

    std::vector<Segment> segments_;
    std::vector<Vec3> offsets_;  // sideways offset of each bend [m], drawn at each fork
    Random random_{0x5eed};
    Vec3 target_{0, 0, 0};
    float age_ = 0;
    float sinceFork_ = 0;
    bool shown_ = false;
};

}  // namespace sw
