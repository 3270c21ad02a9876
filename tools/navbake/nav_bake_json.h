#pragma once
// Reads a bake input description (JSON) into geometry and settings for BakeNavMesh.
// The format, until levels feed the baker directly:
//   { "settings":  { "agentRadius": 0.5, "agentHeight": 2, "agentClimb": 0.4, "maxSlope": 45,
//                    "cellSize": 0.2, "cellHeight": 0.1, "minRegionArea": 4 },   (all optional)
//     "boxes":     [ { "center": [x, y, z], "size": [x, y, z], "rotation": [x, y, z] (deg),
//                      "surface": "walkable" | "obstacle", "area": 0 } ],
//     "triangles": [ { "vertices": [[x, y, z], [x, y, z], [x, y, z]],
//                      "surface": "walkable" | "obstacle", "area": 0 } ] }
// "rotation", "surface" (walkable) and "area" (0) may be left out.

#include "platform/navigation/nav_bake_input.h"

#include <string>
#include <string_view>

namespace sw {

// A parsed description, or where and why it is wrong.
struct NavBakeDescription {
    NavGeometry geometry;
    NavBakeSettings settings;
    std::string errorPointer;  // JSON pointer of the bad member; empty when ok
    std::string error;         // empty when ok
    bool ok() const { return error.empty(); }
};

// Parses a description from JSON text; never throws.
NavBakeDescription ParseNavBakeDescription(std::string_view text);

}  // namespace sw
