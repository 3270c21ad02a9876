/*
 * Turns a ragdoll description into bone objects with bodies and colliders, then hands the matching
 * muscles to a RagdollPuppet. BuildRagdoll works in two passes: the first resolves every rig bone
 * and parent and computes rest poses without creating anything, the second makes or reuses the
 * objects. The puppet is rebuilt last, because it reads its joint rest poses from where the bones
 * stand at that moment. The bones lie flat under one container that sits at the rig root's pose,
 * so rest poses in the root's frame serve directly as their local poses.
 */
#include "platform/animation/ragdoll_builder.h"

#include <vector>

#include "platform/animation/ragdoll_puppet.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

// A pose accumulated down the rig's hierarchy, expressed in the rig root's frame.
struct RestPose {
    Vec3 position{0};
    Quat rotation = math::kIdentity;
};

// Returns a bone's rest pose in the rig root's frame.
RestPose RestInRoot(const RigDescription& rig, int bone) {
    std::vector<int> chain;
    // Parents are reached from the bone upward, but poses compose from the root downward, so the
    // chain is collected first and walked in reverse.
    for (int b = bone; b >= 0; b = rig.bones()[static_cast<size_t>(b)].parent) chain.push_back(b);
    RestPose p;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RigBone& rb = rig.bones()[static_cast<size_t>(*it)];
        // The offset is turned by the rotation gathered so far, before this bone's own is added:
        // under a parent at (0, 1, 0) turned 90° about z, an offset of (0, 0.5, 0) lands at (-0.5,
        // 1, 0).
        p.position += p.rotation * rb.restPosition;
        p.rotation = p.rotation * math::FromEuler(rb.restEuler);
    }
    return p;
}

// Looks at direct children only and returns the first match, or nullptr.
Transform* ChildNamed(Transform& parent, const std::string& name) {
    for (Transform* c : parent.children())
        if (c->object().name() == name) return c;
    return nullptr;
}

// Reusing a component that is already there lets a second build refill the same bone instead of
// stacking another body or collider on it.
template <class T>
T& FindOrAdd(Object& o) {
    if (T* c = o.GetComponent<T>()) return *c;
    return *o.AddComponent<T>();
}

// How size is read depends on the shape: a box takes all three extents, a capsule x as radius and
// y as height along the bone's y axis, a sphere x as radius.
void Dress(Object& bone, const RagdollBoneSpec& part) {
    switch (part.shape) {
        case RigPartShape::Box: {
            auto& c = FindOrAdd<BoxCollider>(bone);
            c.size = part.size;
            c.center = part.center;
            break;
        }
        case RigPartShape::Capsule: {
            auto& c = FindOrAdd<CapsuleCollider>(bone);
            c.radius = part.size.x;
            c.height = part.size.y;
            c.direction = ShapeAxis::Y;
            c.center = part.center;
            break;
        }
        case RigPartShape::Sphere: {
            auto& c = FindOrAdd<SphereCollider>(bone);
            c.radius = part.size.x;
            c.center = part.center;
            break;
        }
    }
}

}  // namespace

RagdollPuppet* BuildRagdoll(World& world, Object& puppetObject, Transform& rigRoot, const RigDescription& rig,
                            const RagdollDescription& ragdoll, const RagdollBuildOptions& options) {
    const size_t n = ragdoll.bones.size();
    std::vector<Transform*> targets(n, nullptr);
    std::vector<int> parents(n, -1);
    std::vector<RestPose> rest(n);
    float shares = 0.0f;
    // Every failure returns from this pass, before any object exists, so a refused build leaves
    // the scene as it was.
    for (size_t i = 0; i < n; ++i) {
        const RagdollBoneSpec& part = ragdoll.bones[i];
        const int rigBone = rig.Find(part.bone);
        targets[i] = rigBone >= 0 ? rigRoot.Find(rig.PathOf(rigBone)) : nullptr;
        if (!targets[i]) {
            log::Warn("ragdoll of " + rigRoot.object().name() + ": no rig bone " + part.bone);
            return nullptr;
        }
        if (!part.parent.empty()) {
            // The whole description is searched, so a parent may be listed after its children, as
            // the humanoid's Chest is after its arms.
            parents[i] = ragdoll.Find(part.parent);
            if (parents[i] < 0 || size_t(parents[i]) == i) {
                log::Warn("ragdoll of " + rigRoot.object().name() + ": bone " + part.bone + " hangs from unknown " +
                          part.parent);
                return nullptr;
            }
        }
        rest[i] = RestInRoot(rig, rigBone);
        // Shares of zero or less stay out of the sum; their bones get a fixed 1 kg below, on top
        // of the total mass.
        shares += part.massShare > 0.0f ? part.massShare : 0.0f;
    }

    // A new container stays inactive while it is filled, so bodies are made once, as described.
    Transform& holder = options.containerParent ? *options.containerParent : rigRoot;
    Transform* container = ChildNamed(holder, options.container);
    const bool made = container == nullptr;
    if (made) {
        Object* c = world.CreateObject(options.container, &holder);
        c->SetActive(false);
        container = &c->transform();
    }
    if (&holder == &rigRoot) {
        container->SetLocalPosition(Vec3{0});
        container->SetLocalRotation(math::kIdentity);
    } else {
        // Under another parent the container is matched to the root's world pose, since the bones'
        // local poses are relative to the root.
        container->SetPositionAndRotation(rigRoot.position(), rigRoot.rotation());
    }
    container->SetLocalScale(Vec3{1});
    const int layer = options.layer >= 0 ? options.layer : rigRoot.object().layer();

    std::vector<RagdollMuscle> muscles(n);
    for (size_t i = 0; i < n; ++i) {
        const RagdollBoneSpec& part = ragdoll.bones[i];
        Transform* bone = ChildNamed(*container, part.bone);
        if (!bone) bone = &world.CreateObject(part.bone, container)->transform();
        bone->SetLocalPosition(rest[i].position);
        bone->SetLocalRotation(rest[i].rotation);
        bone->object().SetLayer(layer);
        auto& rb = FindOrAdd<Rigidbody>(bone->object());
        // With the humanoid's shares, which add up to 1, and a total of 60 kg, the hips' 0.14
        // gives 8.4 kg.
        rb.mass = shares > 0.0f && part.massShare > 0.0f ? ragdoll.totalMass * part.massShare / shares : 1.0f;
        rb.drag = ragdoll.drag;
        rb.angularDrag = ragdoll.angularDrag;
        rb.isKinematic = options.mode == PuppetMode::Kinematic;
        rb.stillSolidsOnly = options.stillSolidsOnly;
        Dress(bone->object(), part);

        RagdollMuscle& m = muscles[i];
        m.bone = bone;
        m.target = targets[i];
        m.parent = parents[i];
        // A bone without a parent has nothing to hang from, so its joint setting is ignored.
        m.joint = parents[i] < 0 ? MuscleJoint::None : part.joint;
        m.axis = part.axis;
        m.swingAxis = part.swingAxis;
        m.swing1 = part.swing1;
        m.swing2 = part.swing2;
        m.twist = part.twist;
        m.lowerAngle = part.lowerAngle;
        m.upperAngle = part.upperAngle;
        m.strikeable = part.strikeable;
    }
    // A container that was found keeps its active state unless bodies are made on demand.
    if (options.bodiesOnDemand) container->object().SetActive(false);
    else if (made) container->object().SetActive(true);

    auto& puppet = FindOrAdd<RagdollPuppet>(puppetObject);
    puppet.muscles = std::move(muscles);
    puppet.mode = options.mode;
    puppet.bodies = options.bodiesOnDemand ? &container->object() : nullptr;
    puppet.Rebuild();
    return &puppet;
}

RagdollPuppet* BuildHumanoidRagdoll(World& world, Object& puppetObject, Transform& rigRoot, const RigDescription& rig,
                                    const RagdollBuildOptions& options) {
    return BuildRagdoll(world, puppetObject, rigRoot, rig, RagdollDescription::Humanoid(rig), options);
}

}  // namespace sw
