#pragma once
// NavSurface: marks the colliders of its object as input of the level's navigation mesh,
// either as ground to walk on or as solid obstacles carved out of it. It does nothing at run
// time: tools/navbake reads it when it bakes a level template (nav_surface_geometry.h), and
// the level loads the baked data (NavigationSystem::LoadLevelNavMesh).
// What is read: every enabled BoxCollider and LevelGeometry (boxes and mesh) on the same
// object, in world space, as the template stands once instantiated; trigger colliders are
// not solid and are skipped. Children need their own NavSurface.
// Limits: the colliders must not move (no Rigidbody above a BoxCollider); areas 0..15.

#include "platform/navigation/nav_bake_input.h"
#include "platform/scene/component.h"

namespace sw {

template <class T> class TypeBuilder;

class NavSurface : public Component {
public:
    // ---- Authored settings (read at bake time) ----
    NavSurfaceKind kind = NavSurfaceKind::Walkable;  // "Walkable" ground or "Obstacle"
    int area = 0;  // area index of walkable ground, for area masks [0..15]

    // Registers the authored fields (in the order above).
    static void Describe(TypeBuilder<NavSurface>& t);
};

}  // namespace sw
