/*
 * Keeps a rig as a flat list of bones linked by parent index, and answers questions by walking
 * those links up to -1. The walks rely on parents that are valid indices and form no cycle;
 * AddBone stores what it is given unchecked. Humanoid fills such a list for a given height, and
 * HumanoidSkin works the scale back out of the list to size its parts.
 */
#include "platform/animation/rig_description.h"

namespace sw {

int RigDescription::AddBone(std::string name, int parent, const Vec3& restPosition, const Vec3& restEuler) {
    bones_.push_back(RigBone{std::move(name), parent, restPosition, restEuler});
    return static_cast<int>(bones_.size()) - 1;
}

int RigDescription::Find(std::string_view name) const {
    // With duplicate names the earliest bone wins.
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string RigDescription::PathOf(int bone) const {
    if (bone < 0 || bone >= static_cast<int>(bones_.size())) return {};
    std::string path = bones_[static_cast<size_t>(bone)].name;
    // Names are put in front while climbing: Chest gives "Chest", then "Spine/Chest", then
    // "Hips/Spine/Chest".
    for (int p = bones_[static_cast<size_t>(bone)].parent; p >= 0; p = bones_[static_cast<size_t>(p)].parent)
        path = bones_[static_cast<size_t>(p)].name + "/" + path;
    return path;
}

std::string RigDescription::PathOf(std::string_view name) const { return PathOf(Find(name)); }

Vec3 RigDescription::RestPositionInRoot(int bone) const {
    Vec3 p{0};
    Quat q = math::kIdentity;
    std::vector<int> chain;
    for (int b = bone; b >= 0; b = bones_[static_cast<size_t>(b)].parent) chain.push_back(b);
    // The chain was gathered from the bone upward, so it is read backwards to start at the root.
    // Each position is turned by the ancestors' rotation before the bone's own joins q. In the 1.8
    // m humanoid, which has no rest turns, LowerArm.L gets y = 0.95 + 0.12 + 0.20 + 0.20 - 0.28 =
    // 1.19.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RigBone& rb = bones_[static_cast<size_t>(*it)];
        p += q * rb.restPosition;
        q = q * math::FromEuler(rb.restEuler);
    }
    return p;
}

RigDescription RigDescription::Humanoid(float height) {
    // The lengths below are for 1.8 m; a height of 0.9 gives k = 0.5 and puts the hips at 0.475.
    const float k = height / 1.8f;
    RigDescription r;
    int hips = r.AddBone("Hips", -1, Vec3{0, 0.95f, 0} * k);
    int spine = r.AddBone("Spine", hips, Vec3{0, 0.12f, 0} * k);
    int chest = r.AddBone("Chest", spine, Vec3{0, 0.20f, 0} * k);
    r.AddBone("Head", chest, Vec3{0, 0.27f, 0} * k);
    for (int side = 0; side < 2; ++side) {
        const char* s = side == 0 ? ".L" : ".R";
        float x = side == 0 ? -1.0f : 1.0f;
        int ua = r.AddBone(std::string("UpperArm") + s, chest, Vec3{0.20f * x, 0.20f, 0} * k);
        int la = r.AddBone(std::string("LowerArm") + s, ua, Vec3{0, -0.28f, 0} * k);
        r.AddBone(std::string("Hand") + s, la, Vec3{0, -0.26f, 0} * k);
    }
    for (int side = 0; side < 2; ++side) {
        const char* s = side == 0 ? ".L" : ".R";
        float x = side == 0 ? -1.0f : 1.0f;
        int ul = r.AddBone(std::string("UpperLeg") + s, hips, Vec3{0.10f * x, -0.05f, 0} * k);
        int ll = r.AddBone(std::string("LowerLeg") + s, ul, Vec3{0, -0.43f, 0} * k);
        // At k = 1 the foot bone rests at 0.95 - 0.05 - 0.43 - 0.42 = 0.05 above the root.
        r.AddBone(std::string("Foot") + s, ll, Vec3{0, -0.42f, 0} * k);
    }
    return r;
}

RigSkin RigDescription::HumanoidSkin(const RigDescription& rig, const Color& color) {
    RigSkin skin;
    skin.name = "Plain";
    int spine = rig.Find("Spine");
    // Spine rests at 0.12 times the scale, so dividing gives the scale back: 0.06 means 0.5.
    // Without a Spine the parts keep their 1.8 m sizes.
    float k = spine >= 0 ? rig.bones()[static_cast<size_t>(spine)].restPosition.y / 0.12f : 1.0f;
    auto part = [&](const char* bone, RigPartShape shape, Vec3 size, Vec3 offset) {
        if (rig.Find(bone) < 0) return;
        RigPartSpec p;
        p.bone = bone;
        p.name = std::string(bone) + ".Part";
        p.shape = shape;
        p.size = size * k;
        p.offset = offset * k;
        p.color = color;
        skin.parts.push_back(p);
    };
    part("Hips", RigPartShape::Box, Vec3{0.32f, 0.16f, 0.2f}, Vec3{0, 0.02f, 0});
    part("Spine", RigPartShape::Box, Vec3{0.3f, 0.2f, 0.18f}, Vec3{0, 0.1f, 0});
    part("Chest", RigPartShape::Box, Vec3{0.38f, 0.26f, 0.22f}, Vec3{0, 0.12f, 0});
    part("Head", RigPartShape::Sphere, Vec3{0.12f, 0, 0}, Vec3{0, 0.12f, 0});
    for (const char* s : {".L", ".R"}) {
        // The length equals the step to the next joint and the offset is half of it: 0.28 and
        // -0.14.
        part((std::string("UpperArm") + s).c_str(), RigPartShape::Capsule, Vec3{0.05f, 0.28f, 0}, Vec3{0, -0.14f, 0});
        part((std::string("LowerArm") + s).c_str(), RigPartShape::Capsule, Vec3{0.045f, 0.26f, 0}, Vec3{0, -0.13f, 0});
        part((std::string("Hand") + s).c_str(), RigPartShape::Box, Vec3{0.07f, 0.1f, 0.04f}, Vec3{0, -0.05f, 0});
        part((std::string("UpperLeg") + s).c_str(), RigPartShape::Capsule, Vec3{0.07f, 0.43f, 0}, Vec3{0, -0.215f, 0});
        part((std::string("LowerLeg") + s).c_str(), RigPartShape::Capsule, Vec3{0.06f, 0.42f, 0}, Vec3{0, -0.21f, 0});
        part((std::string("Foot") + s).c_str(), RigPartShape::Box, Vec3{0.1f, 0.06f, 0.24f}, Vec3{0, -0.02f, 0.06f});
    }
    return skin;
}

}  // namespace sw
