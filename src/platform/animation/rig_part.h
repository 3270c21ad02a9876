#pragma once
// A primitive part of a character rig (box, capsule or sphere) on its own object under a bone:
// what the renderer draws for it (shape, size, colour, material). Made by BuildRig/ApplySkin
// (rig_builder.h) from a RigSkin; swapping the skin rewrites these.

#include <string>

#include "platform/animation/rig_description.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class RigPart : public Component {
public:
    RigPartShape shape = RigPartShape::Box;
    Vec3 size{0.1f};  // box: full extents; capsule: (radius, height, -); sphere: (radius, -, -) [m]
    Color color{1, 1, 1, 1};
    std::string material;  // material resource path, "" = the renderer's default

    static void Describe(TypeBuilder<RigPart>& t) {
        t.Field("shape", &RigPart::shape);
        t.Field("size", &RigPart::size);
        t.Field("color", &RigPart::color);
        t.Field("material", &RigPart::material);
    }
};

}  // namespace sw
