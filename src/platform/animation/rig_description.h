#pragma once
// Characters are rigs of primitive parts (boxes, capsules, spheres) under named bone
// transforms; clips animate the bones by child path. A RigDescription lists the bones (names,
// parents, rest pose); a RigSkin lists the parts hung on them, so that swapping the skin
// changes how a character looks without touching its clips. The standard humanoid has 16
// bones: Hips, Spine, Chest, Head, UpperArm/LowerArm/Hand and UpperLeg/LowerLeg/Foot, each
// side suffixed ".L" (toward -x) or ".R" (toward +x). Limbs hang along their bone's -y.
// Joint conventions used by the procedural clips: +x rotation swings a hanging limb backward
// (knees bend with +x, hips flex with -x, elbows bend with -x on the lower arm).

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"

namespace sw {

struct RigBone {
    std::string name;
    int parent = -1;          // index of the parent bone; -1: under the rig's root object
    Vec3 restPosition{0};     // [m] relative to the parent
    Vec3 restEuler{0};        // [deg] relative to the parent
};

enum class RigPartShape : int { Box, Capsule, Sphere };  // int-sized: a reflected field

// A primitive hung on a bone.
struct RigPartSpec {
    std::string bone;         // bone name
    std::string name;         // part object name ("" = "<bone>.Part")
    RigPartShape shape = RigPartShape::Box;
    Vec3 size{0.1f};          // box: full extents; capsule: (radius, height, -); sphere: (radius, -, -) [m]
    Vec3 offset{0};           // [m] from the bone, in its frame
    Vec3 euler{0};            // [deg] in the bone's frame
    Color color{1, 1, 1, 1};
    std::string material;     // material resource path, "" = the renderer's default
};

// The look of a rig: its parts. Swap it to re-dress a character.
struct RigSkin {
    std::string name;
    std::vector<RigPartSpec> parts;
};

class RigDescription {
public:
    // Adds a bone under parent (-1: the root) and returns its index.
    int AddBone(std::string name, int parent, const Vec3& restPosition, const Vec3& restEuler = Vec3{0});

    const std::vector<RigBone>& bones() const { return bones_; }
    // Returns the index of a bone by name, or -1.
    int Find(std::string_view name) const;
    // Returns the child path of a bone from the rig's root ("Hips/Spine/Chest"), "" for a bad index.
    std::string PathOf(int bone) const;
    // Returns the child path of a bone by name ("" when unknown).
    std::string PathOf(std::string_view name) const;
    // Returns the world-like position of a bone in the rest pose, relative to the root [m].
    Vec3 RestPositionInRoot(int bone) const;

    // Makes the standard 16-bone humanoid, feet on y = 0 and facing +z; height [m].
    static RigDescription Humanoid(float height = 1.8f);
    // Makes the plain skin of the humanoid: capsule limbs, box torso, sphere head, in color.
    static RigSkin HumanoidSkin(const RigDescription& rig, const Color& color = Color{0.8f, 0.8f, 0.8f, 1});

private:
    std::vector<RigBone> bones_;
};

}  // namespace sw
