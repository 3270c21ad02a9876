/*
 * Turns the colliders of marked objects into world-space triangles for the bake. GatherNavGeometry
 * passes each enabled NavSurface to Gather, which checks it, derives one Frame from its transform
 * and adds the shapes of its colliders. All of them append to one NavSurfaceGeometry, where
 * mistakes are collected as text instead of stopping the walk. A surface refused halfway can leave
 * earlier shapes behind, so the geometry is complete only when ok() holds. The order in which
 * surfaces and colliders are found fixes the vertex order and with it the content hash.
 */
#include "platform/navigation/nav_surface_geometry.h"

#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/level_geometry.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

#include <cmath>
#include <cstdint>

namespace sw {

namespace {

constexpr float kGrid = 1024.0f;     // vertices are rounded to 1/kGrid m
constexpr float kMinScale = 1e-4f;   // as physics: flat objects keep a sliver of thickness

// The pose and scale physics gives a collider of this object.
struct Frame {
    Vec3 position{0};
    Quat rotation = math::kIdentity;
    Vec3 scale{1};
    // Scales first, then turns, then moves; another order would skew shapes that have unequal
    // scales.
    Vec3 Place(const Vec3& local) const { return position + rotation * (local * scale); }
};

Frame FrameOf(const Transform& t) {
    // The scale loses its sign, so a mirrored object does not flip the winding of its mesh
    // triangles: -2 counts as 2, and 0 becomes kMinScale.
    return {t.position(), t.rotation(), glm::max(glm::abs(t.lossyScale()), Vec3(kMinScale))};
}

std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (const Transform* p = o.transform().parent(); p; p = p->parent()) path = p->object().name() + "/" + path;
    return path;
}

// Starts at first, so each shape rounds just the vertices it added. For example 0.3 m gives 307.2,
// rounded to 307, which is stored as about 0.2998 m.
void RoundFrom(NavGeometry& g, std::size_t first) {
    for (std::size_t i = first; i < g.vertices.size(); ++i)
        g.vertices[i] = glm::round(g.vertices[i] * kGrid) / kGrid;
}

// A quaternion of almost no length, such as all zeros, counts as no rotation; normalising it would
// divide by zero.
Quat Normalised(const Quat& q) { return glm::length(q) > 1e-6f ? glm::normalize(q) : math::kIdentity; }

// Searches from the object itself up to the root and returns the first active, enabled body, or
// null if nothing moves the object.
const Rigidbody* MovingBodyOf(const Object& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (const Rigidbody* rb : t->object().GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// Adds one LevelGeometry's boxes and mesh; a broken mesh is a problem and adds nothing.
void AddLevelGeometry(const LevelGeometry& g, const Frame& f, NavSurfaceKind kind, std::uint8_t area,
                      const std::string& where, NavSurfaceGeometry& out) {
    NavGeometry& geo = out.geometry;
    for (const LevelBox& box : g.boxes) {
        const std::size_t first = geo.vertices.size();
        // The size is scaled along the box's own axes, before its rotation: a 1 × 1 × 4 box under
        // scale (2, 1, 1) becomes 2 × 1 × 4 however it is turned.
        geo.AddBox(f.Place(g.center + box.center), glm::abs(box.size) * f.scale,
                   f.rotation * Normalised(box.rotation), kind, area);
        RoundFrom(geo, first);
    }
    if (g.vertices.empty() && g.indices.empty()) return;
    if (g.indices.size() % 3 != 0) {
        out.problems.push_back(where + ": LevelGeometry indices are not a multiple of three");
        return;
    }
    // Every index is checked before the first vertex is added, so a refused mesh leaves no stray
    // vertices. Boxes added above stay.
    for (std::int32_t i : g.indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= g.vertices.size()) {
            out.problems.push_back(where + ": LevelGeometry index " + std::to_string(i) + " is out of range");
            return;
        }
    }
    // Serves both as the offset for the mesh's own indices and as the first vertex to round.
    const auto base = static_cast<std::uint32_t>(geo.vertices.size());
    for (const Vec3& v : g.vertices) geo.vertices.push_back(f.Place(g.center + v));
    RoundFrom(geo, base);
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3)
        geo.triangles.push_back({base + static_cast<std::uint32_t>(g.indices[i]),
                                 base + static_cast<std::uint32_t>(g.indices[i + 1]),
                                 base + static_cast<std::uint32_t>(g.indices[i + 2]), kind, area});
}

void Gather(const NavSurface& surface, NavSurfaceGeometry& out) {
    const Object& o = surface.object();
    const std::string where = PathOf(o);
    const NavSurfaceKind kind = surface.kind;
    // Must precede the narrowing below, where 256 would turn into area 0. Obstacles are checked as
    // well.
    if (surface.area < 0 || surface.area >= kNavAreaCount) {
        out.problems.push_back(where + ": NavSurface area " + std::to_string(surface.area) + " is not in 0..15");
        return;
    }
    const auto area = static_cast<std::uint8_t>(surface.area);
    const Frame f = FrameOf(o.transform());
    int read = 0, triggers = 0;
    for (const Collider* c : o.GetComponents<Collider>()) {
        if (!c->enabled()) continue;
        if (const auto* level = dynamic_cast<const LevelGeometry*>(c)) {
            AddLevelGeometry(*level, f, kind, area, where, out);
            // Counts even if the mesh was refused, so that its problem is not followed by a second
            // one about a missing collider.
            ++read;
        } else if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
            if (box->isTrigger) {
                // Remembered only to choose the message when nothing solid is found.
                ++triggers;
                continue;
            }
            if (const Rigidbody* rb = MovingBodyOf(o)) {
                out.problems.push_back(where + ": a NavSurface's BoxCollider moves with the Rigidbody on " +
                                       PathOf(rb->object()) + "; navigation surfaces must stay still");
                return;
            }
            const std::size_t first = out.geometry.vertices.size();
            out.geometry.AddBox(f.Place(box->center), glm::abs(box->size) * f.scale, f.rotation, kind, area);
            RoundFrom(out.geometry, first);
            ++read;
        } else {
            out.problems.push_back(where + ": only BoxCollider and LevelGeometry shapes are baked; "
                                           "give this NavSurface a BoxCollider");
            return;
        }
    }
    if (read == 0) {
        out.problems.push_back(where + (triggers ? ": a NavSurface with trigger colliders only (triggers are not solid)"
                                                 : ": a NavSurface without a BoxCollider or LevelGeometry"));
        return;
    }
    // Reached only by surfaces that passed the checks in this function; those that returned early
    // are not counted.
    ++out.surfaces;
    if (kind == NavSurfaceKind::Walkable) ++out.walkableSurfaces;
}

}  // namespace

NavSurfaceGeometry GatherNavGeometry(Object& root) {
    NavSurfaceGeometry out;
    for (const NavSurface* s : root.GetComponentsInChildren<NavSurface>())
        if (s->enabled()) Gather(*s, out);
    return out;
}

NavSurfaceGeometry NavGeometryFromTemplate(World& world, const std::string& resourcePath) {
    Object* root = world.Instantiate(resourcePath);
    // The result holds copies and no pointers into the tree, so it outlives the instance destroyed
    // next.
    NavSurfaceGeometry out = GatherNavGeometry(*root);
    world.Destroy(root);
    return out;
}

}  // namespace sw
