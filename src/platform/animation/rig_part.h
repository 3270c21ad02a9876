#pragma once
// A primitive part of a character rig (box, capsule or sphere) hung on a bone: the component
// sits on the bone's object (a bone may carry several) and says what the renderer draws there
// (shape, size, offset and turn in the bone's frame, colour, material). No transform of its
// own, so that a rig's pose changes touch only its bones. Made by ApplySkin (rig_builder.h)
// from a RigSkin; swapping the skin rewrites these; a disabled part is not drawn.

#include <string>

#include "platform/animation/rig_description.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class RigPart : public Component {
public:
    std::string partName;  // matched by ApplySkin when a skin is swapped
    RigPartShape shape = RigPartShape::Box;
    Vec3 size{0.1f};  // box: full extents; capsule: (radius, height, -); sphere: (radius, -, -) [m]
    Vec3 offset{0};   // [m] from the bone, in its frame
    Vec3 euler{0};    // [deg] in the bone's frame
    Color color{1, 1, 1, 1};
    std::string material;  // material resource path, "" = the renderer's default

    // Returns the part's pose in the world: the bone's times the offset and turn.
    Mat4 localToWorld() const;

    static void Describe(TypeBuilder<RigPart>& t) {
        t.Field("partName", &RigPart::partName);
        t.Field("shape", &RigPart::shape);
        t.Field("size", &RigPart::size);
        t.Field("offset", &RigPart::offset);
        t.Field("euler", &RigPart::euler);
        t.Field("color", &RigPart::color);
        t.Field("material", &RigPart::material);
    }
};

}  // namespace sw
