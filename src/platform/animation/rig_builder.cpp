/*
 * Turns a list of bones into a tree of scene objects and hangs drawable parts on them. ApplySkin
 * starts with BuildRig, so dressing a character also puts its bones back in the rest pose. Both
 * look by name for what is already there before making anything, so they can run again on the same
 * root.
 */
#include "platform/animation/rig_builder.h"

#include <set>

#include "platform/animation/rig_part.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sw {

std::vector<Transform*> BuildRig(World& world, Transform& root, const RigDescription& rig) {
    std::vector<Transform*> bones;
    for (size_t i = 0; i < rig.bones().size(); ++i) {
        const RigBone& b = rig.bones()[i];
        // A bone must come after its parent in the list: bones holds just the transforms gathered
        // so far, so bone 3 may name 0, 1 or 2.
        Transform* parent = b.parent < 0 ? &root : bones[static_cast<size_t>(b.parent)];
        Transform* t = nullptr;
        for (Transform* c : parent->children())
            if (c->object().name() == b.name) t = c;
        if (!t) t = &world.CreateObject(b.name, parent)->transform();
        t->SetLocalPosition(b.restPosition);
        t->SetLocalRotation(math::FromEuler(b.restEuler));
        bones.push_back(t);
    }
    return bones;
}

void ApplySkin(World& world, Transform& root, const RigDescription& rig, const RigSkin& skin) {
    std::vector<Transform*> bones = BuildRig(world, root, rig);
    std::set<RigPart*> used;
    for (const RigPartSpec& p : skin.parts) {
        int bi = rig.Find(p.bone);
        if (bi < 0) continue;
        Object& bone = bones[static_cast<size_t>(bi)]->object();
        std::string name = p.name.empty() ? p.bone + ".Part" : p.name;
        RigPart* part = nullptr;
        for (RigPart* c : bone.GetComponents<RigPart>())
            if (c->partName == name) part = c;
        if (!part) part = bone.AddComponent<RigPart>();
        part->partName = name;
        part->shape = p.shape;
        part->size = p.size;
        part->offset = p.offset;
        part->euler = p.euler;
        part->color = p.color;
        part->material = p.material;
        part->SetEnabled(true);
        used.insert(part);
    }
    // Parts this skin did not claim are switched off but stay on the bone, so a later skin with
    // the same part name reuses them.
    for (Transform* bone : bones)
        for (RigPart* c : bone->object().GetComponents<RigPart>())
            if (!used.count(c)) c->SetEnabled(false);
}

Mat4 RigPart::localToWorld() const {
    // The turn is applied before the offset, so euler does not swing the offset around the bone.
    return transform().localToWorld() * glm::translate(Mat4(1.0f), offset) * glm::mat4_cast(math::FromEuler(euler));
}

}  // namespace sw
