#pragma once
// Builds a rig's bone objects under a root object, and dresses them with a skin's parts
// (RigPart components on the bones). Clips then animate the bones by their child paths.

#include <vector>

#include "platform/animation/rig_description.h"

namespace sw {

class World;
class Transform;

// Makes (or finds, when they already exist) the bone objects of rig under root, at their rest
// pose; returns the bone transforms by bone index.
std::vector<Transform*> BuildRig(World& world, Transform& root, const RigDescription& rig);
// Hangs skin's parts on the bones of rig under root: parts of the same name are updated and
// enabled, parts of an earlier skin that this one lacks are disabled (not drawn).
void ApplySkin(World& world, Transform& root, const RigDescription& rig, const RigSkin& skin);

}  // namespace sw
