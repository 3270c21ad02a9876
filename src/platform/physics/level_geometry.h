#pragma once
// LevelGeometry: the static solid geometry of a level in one component: any number of boxes
// and one triangle mesh, placed with the object (pose and scale) around `center`, on the
// object's layer. It never has a body (a Rigidbody above it is ignored) and is never a
// trigger. Authored once: changes to its lists after it was enabled are picked up when it is
// enabled again; moving or scaling the object is picked up at the next physics step.

#include "platform/physics/collider.h"

#include <cstdint>
#include <vector>

namespace sw {

// One box of level geometry, in the LevelGeometry's frame.
struct LevelBox {
    Vec3 center{0, 0, 0};   // [m]
    Vec3 size{1, 1, 1};     // [m, > 0] full extents
    Quat rotation{1, 0, 0, 0};

    // Registers the fields (center, size, rotation).
    static void Describe(TypeBuilder<LevelBox>& t);
};

class LevelGeometry : public Collider {
public:
    std::vector<LevelBox> boxes;
    std::vector<Vec3> vertices;         // [m] mesh corners in the object's frame
    std::vector<std::int32_t> indices;  // three per triangle; (b − a) × (c − a) points out of the solid side (clockwise seen from outside on our axes)

    // Registers the fields: the Collider's center, then boxes, vertices, indices.
    static void Describe(TypeBuilder<LevelGeometry>& t);

    void OnEnabled() override;

protected:
    void BuildShapes(const Vec3& scale, PhysicsService& physics, std::vector<Shape>& out) override;
    void ReleaseShapes(PhysicsService& physics) override;
    bool CanBeTrigger() const override { return false; }
    bool CanHaveBody() const override { return false; }

private:
    std::vector<Shape> built_;
    Vec3 builtScale_{0, 0, 0};
    CollisionMeshId mesh_{};
    bool stale_ = true;
};

}  // namespace sw
