#pragma once
// A mesh authored as data: primitives placed, turned, scaled and tinted, composed into one mesh
// (one draw for a whole character). Loaded by resource path from JSON of kind "mesh":
//   { "kind": "mesh", "parts": [ { "shape": "Capsule", "size": [0.6, 1.8, 0.6], "position": [0, 0.9, 0],
//                                  "color": "#6a8f4e" }, ... ] }
// The render system turns each asset into one renderer mesh, shared by every user.

#include <vector>

#include "platform/render/render_types.h"

namespace sw {

template <class T>
class TypeBuilder;

enum class PrimitiveShape { None, Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// One primitive of a composed mesh.
struct MeshPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    // Box: its size; sphere: diameter in x; capsule, cylinder and cone: diameter in x, height in y;
    // plane: x by z; quad: x by y [m].
    Vec3 size{1, 1, 1};
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};  // authored as Euler angles [deg]
    Vec3 scale{1, 1, 1};
    Color color{1, 1, 1, 1};    // vertex colour, multiplied by the material colour
    int segments = 12;          // around round shapes [>= 3]
    int submesh = 0;            // index of the submesh (material slot) it belongs to [0..7]

    static void Describe(TypeBuilder<MeshPart>& t);
};

struct MeshAsset {
    std::vector<MeshPart> parts;

    static void Describe(TypeBuilder<MeshAsset>& t);
    // Returns the composed mesh (parts grouped by submesh, in submesh order).
    MeshData Build() const;
    // Returns one primitive of the given size (see MeshPart::size), centred on the origin.
    static MeshData Primitive(PrimitiveShape shape, Vec3 size, int segments = 12);
};

}  // namespace sw
