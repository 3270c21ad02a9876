#pragma once
// The bake input of a level: the world-space triangles of every NavSurface's colliders in an
// instantiated template (see nav_surface.h), with the authoring mistakes that would make a
// wrong mesh. Used at build time by tools/navbake (to bake) and tools/assetcheck (to tell
// whether the committed bake is stale), never by the game; target
// platform_navigation_level, which reads the physics components' authored shapes.
//
// Shapes are read as physics builds them (collider.h): a BoxCollider's box of size × scale
// around center × scale; a LevelGeometry's boxes and mesh, offset by its center and scaled
// with the object; all turned and placed with the object. Mesh triangles keep their winding:
// walkable where (b − a) × (c − a) points up (clockwise seen from above, +z forward).
// Only active objects and enabled components count: the level as it starts.
// Vertices are rounded to 1/1024 m, so that the content hash of a template does not change
// with the last bit of a sine on another machine.

#include "platform/navigation/nav_bake_input.h"

#include <string>
#include <vector>

namespace sw {

class Object;
class World;

// What the NavSurfaces of a tree yield.
struct NavSurfaceGeometry {
    NavGeometry geometry;               // world space [m]
    int surfaces = 0;                   // NavSurface components read
    int walkableSurfaces = 0;           // of which mark walkable ground
    std::vector<std::string> problems;  // "Level/Wall: ..." for each authoring mistake
    // Whether this is a navigation level: something to walk on (a template with obstacles
    // only, such as a prop, has nothing to bake).
    bool isLevel() const { return walkableSurfaces > 0; }
    bool ok() const { return problems.empty(); }
};

// Gathers the colliders of every NavSurface on root and below, in world space.
NavSurfaceGeometry GatherNavGeometry(Object& root);
// Instantiates a template in world at its authored pose, gathers its geometry, then destroys
// the copy (gone at the end of the world's next frame). Throws AssetError as Instantiate.
NavSurfaceGeometry NavGeometryFromTemplate(World& world, const std::string& resourcePath);

}  // namespace sw
