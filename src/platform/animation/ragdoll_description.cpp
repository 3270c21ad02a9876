#include "platform/animation/ragdoll_description.h"

namespace sw {

int RagdollDescription::Find(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].bone == name) return static_cast<int>(i);
    return -1;
}

RagdollDescription RagdollDescription::Humanoid(const RigDescription& rig) {
    // Sizes are for a 1.8 m rig and scale with the rig's spine (as the plain skin does). Every
    // shape is a box: capsules and spheres lying on the floor roll for ever (contacts have no
    // rolling friction) and keep a dead body creeping. Boxes are a little slimmer than the skin's
    // parts, so that bones without a joint between them do not touch in the rest pose; hands
    // and feet are at least 7 cm thick and masses not too uneven, since thin light end pieces
    // kept twitching on the floor. Knees fold to 150°: a body collapsing onto folded knees rests
    // on the knee limits (a thigh never touches its own calf), and tighter limits let the joints
    // pull apart under that weight.
    const int spine = rig.Find("Spine");
    const float k = spine >= 0 ? rig.bones()[static_cast<size_t>(spine)].restPosition.y / 0.12f : 1.0f;
    RagdollDescription d;

    auto cone = [&](std::string bone, std::string parent, RigPartShape shape, Vec3 size, Vec3 center, float mass,
                    Vec3 axis, float swing1, float swing2, float twist) {
        RagdollBoneSpec s;
        s.bone = std::move(bone);
        s.parent = std::move(parent);
        s.shape = shape;
        s.size = size * k;
        s.center = center * k;
        s.massShare = mass;
        s.joint = s.parent.empty() ? MuscleJoint::None : MuscleJoint::ConeTwist;
        s.axis = axis;
        s.swingAxis = Vec3{0, 0, 1};
        s.swing1 = swing1;
        s.swing2 = swing2;
        s.twist = twist;
        d.bones.push_back(s);
    };
    auto hinge = [&](std::string bone, std::string parent, RigPartShape shape, Vec3 size, Vec3 center, float mass,
                     float lower, float upper) {
        RagdollBoneSpec s;
        s.bone = std::move(bone);
        s.parent = std::move(parent);
        s.shape = shape;
        s.size = size * k;
        s.center = center * k;
        s.massShare = mass;
        s.joint = MuscleJoint::Hinge;
        s.axis = Vec3{1, 0, 0};
        s.swingAxis = Vec3{0, -1, 0};
        s.lowerAngle = lower;
        s.upperAngle = upper;
        d.bones.push_back(s);
    };
    const Vec3 up{0, 1, 0}, down{0, -1, 0};
    using enum RigPartShape;

    cone("Hips", "", Box, {0.26f, 0.16f, 0.18f}, {0, 0.02f, 0}, 0.14f, up, 0, 0, 0);  // 0
    for (const char* s : {".L", ".R"}) {                                                 // 1-3, 4-6
        const std::string side = s;
        cone("UpperLeg" + side, "Hips", Box, {0.12f, 0.41f, 0.12f}, {0, -0.215f, 0}, 0.09f, down, 70, 30, 20);
        hinge("LowerLeg" + side, "UpperLeg" + side, Box, {0.1f, 0.40f, 0.1f}, {0, -0.21f, 0}, 0.07f, -2, 150);
        hinge("Foot" + side, "LowerLeg" + side, Box, {0.1f, 0.08f, 0.22f}, {0, 0, 0.06f}, 0.04f, -35, 35);
    }
    cone("Spine", "Hips", Box, {0.24f, 0.18f, 0.16f}, {0, 0.1f, 0}, 0.08f, up, 25, 20, 15);  // 7
    for (const char* s : {".L", ".R"}) {                                                    // 8-10, 11-13
        const std::string side = s;
        cone("UpperArm" + side, "Chest", Box, {0.08f, 0.26f, 0.08f}, {0, -0.14f, 0}, 0.04f, down, 80, 80, 40);
        hinge("LowerArm" + side, "UpperArm" + side, Box, {0.07f, 0.24f, 0.07f}, {0, -0.13f, 0}, 0.03f, -130, 2);
        cone("Hand" + side, "LowerArm" + side, Box, {0.07f, 0.1f, 0.08f}, {0, -0.05f, 0}, 0.02f, down, 40, 25, 20);
    }
    cone("Head", "Chest", Box, {0.18f, 0.2f, 0.2f}, {0, 0.12f, 0}, 0.06f, up, 35, 30, 40);  // 14
    cone("Chest", "Spine", Box, {0.3f, 0.24f, 0.2f}, {0, 0.12f, 0}, 0.14f, up, 25, 20, 15);  // 15
    return d;
}

}  // namespace sw
