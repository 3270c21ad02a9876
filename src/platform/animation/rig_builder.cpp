#include "platform/animation/rig_builder.h"

#include <set>

#include "platform/animation/rig_part.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

std::vector<Transform*> BuildRig(World& world, Transform& root, const RigDescription& rig) {
    std::vector<Transform*> bones;
    for (size_t i = 0; i < rig.bones().size(); ++i) {
        const RigBone& b = rig.bones()[i];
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
    std::set<Object*> used;
    for (const RigPartSpec& p : skin.parts) {
        int bi = rig.Find(p.bone);
        if (bi < 0) continue;
        Transform* bone = bones[static_cast<size_t>(bi)];
        std::string name = p.name.empty() ? p.bone + ".Part" : p.name;
        Object* part = nullptr;
        for (Transform* c : bone->children())
            if (c->object().name() == name && c->object().GetComponent<RigPart>()) part = &c->object();
        if (!part) {
            part = world.CreateObject(name, bone);
            part->AddComponent<RigPart>();
        }
        part->transform().SetLocalPosition(p.offset);
        part->transform().SetLocalRotation(math::FromEuler(p.euler));
        RigPart* rp = part->GetComponent<RigPart>();
        rp->shape = p.shape;
        rp->size = p.size;
        rp->color = p.color;
        rp->material = p.material;
        part->SetActive(true);
        used.insert(part);
    }
    for (Transform* bone : bones)
        for (Transform* c : bone->children())
            if (c->object().GetComponent<RigPart>() && !used.count(&c->object())) c->object().SetActive(false);
}

}  // namespace sw
