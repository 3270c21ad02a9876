// Ray casts (nearest and all), sphere sweeps and sphere overlaps: masks, triggers hit unless
// masked, owners of hits, unlimited length, origins inside colliders, sweeps that start
// inside, and colliders moved or disabled between steps.
//
// The scene, along +z from the origin:
//   z 2.5..3.5  trigger volume, layer "Collider", data 2
//   z 4.5..5.5  wall, layer "Default", data 1
//   z 7.5..8.5  ball (r 0.5) on a kinematic body (data 30), layer "FPSTarget", data 3

#include "physics_fixture.h"

#include <cmath>

namespace sw::testing {
namespace {

// Fixture that rebuilds the scene for each test, since GoogleTest makes a new fixture object every
// time; a test may therefore move or disable colliders without disturbing the others. The three
// colliders are all centred on the z axis, so a ray or sphere sent along +z from the origin meets
// volume, wall and ball in that order, and the expected distances follow from their near faces.
class QueryTest : public PhysicsTest {
protected:
    ColliderId volume, wall, ball;
    BodyId target;

    void SetUp() override {
        volume = Static(Box({4, 4, 1}), {0, 0, 3}, /*trigger=*/true, Layer("Collider"), 2);
        wall = Static(Box({4, 4, 1}), {0, 0, 5}, false, Layer("Default"), 1);
        // The body has to exist before the ball, because Attach needs its id. The ball has no
        // local offset, so its centre is the body's, z 8. Body data 30 and collider data 3 differ
        // so that tests can tell which of the two owner() returned.
        target = Body({0, 0, 8}, /*kinematic=*/true, 30);
        ball = Attach(target, Sphere(0.5f), {}, false, Layer("FPSTarget"), 3);
    }
    LayerMask Except(std::initializer_list<std::string_view> names) const {
        return physics.layers().MaskExcept(names);
    }
    LayerMask Only(std::initializer_list<std::string_view> names) const { return physics.layers().Mask(names); }

    // Keeps the order of the hits, so comparing the result with a literal vector checks the
    // sorting as well as the membership.
    static std::vector<ColliderId> Colliders(const HitList& list) {
        std::vector<ColliderId> ids;
        for (const PhysicsHit& h : list.hits) ids.push_back(h.collider);
        return ids;
    }
    // Adds a mesh of two quads facing −z at z and z + 1 (one collider, two surfaces).
    ColliderId TwoSheetMesh(float z) {
        std::vector<Vec3> v = {{-2, -2, z}, {2, -2, z}, {2, 2, z}, {-2, 2, z},
                               {-2, -2, z + 1}, {2, -2, z + 1}, {2, 2, z + 1}, {-2, 2, z + 1}};
        // The winding sets the facing: for 0, 2, 1 the edges are (4, 4, 0) and (4, 0, 0), whose
        // cross product is (0, 0, -16), so the front looks toward −z, where the rays come from.
        // The second quad repeats the pattern with 4 added to each index.
        std::vector<std::uint32_t> i = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
        auto mesh = physics.CreateMesh(v, i);
        // EXPECT rather than ASSERT: a failing ASSERT does a plain return, which does not compile
        // in a function that returns a value.
        EXPECT_TRUE(mesh.ok());
        ColliderGeometry g;
        g.shape = ShapeKind::Mesh;
        g.mesh = mesh.id;
        // Placed at the origin, so the z values of the vertices are world positions. Layer 0 has
        // to be the layer named "Default", as later tests find the sheets through that mask.
        return Static(g, {0, 0, 0}, false, 0, 4);
    }
};

TEST_F(QueryTest, RayHitsTheNearestColliderPassingTheMask) {
    struct Case {
        const char* what;
        LayerMask mask;
        ColliderId expected;  // none: no hit
        float distance;
    };
    // Distances are centre minus half the depth: 3 - 0.5 = 2.5 for the volume, 5 - 0.5 = 4.5 for
    // the wall, 8 - 0.5 = 7.5 for the ball.
    const Case cases[] = {
        {"every layer: the trigger volume is hit", kAllLayers, volume, 2.5f},
        {"helper layer left out: the wall", Except({"Collider"}), wall, 4.5f},
        {"the game's shot mask", Except({"Collider", "FPSTarget", "Armour", "PickedWeapon", "Marble", "AmmoPoint"}),
         wall, 4.5f},
        {"targets only", Only({"FPSTarget"}), ball, 7.5f},
        {"nothing", 0, ColliderId{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RayResult r = physics.RayCast({.origin = {0, 0, 0}, .direction = {0, 0, 1}, .mask = c.mask});
        // A default-made ColliderId tests as false, which marks the row that expects a miss;
        // nearest is not looked at then.
        if (!c.expected) {
            EXPECT_FALSE(r.hit);
            continue;
        }
        ASSERT_TRUE(r.hit);
        EXPECT_EQ(r.nearest.collider, c.expected);
        EXPECT_NEAR(r.nearest.distance, c.distance, 1e-3f);
        // The ray starts at z 0 with a unit direction, so the z of the hit point equals the
        // distance.
        EXPECT_NEAR(r.nearest.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(r.nearest.normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(QueryTest, HitOwnerIsTheBodyWhenThereIsOneElseTheCollider) {
    // The origin is left out here and in several later queries; their expected distances take it
    // to be the world origin.
    const RayResult onBall = physics.RayCast({.direction = {0, 0, 1}, .mask = Only({"FPSTarget"})});
    ASSERT_TRUE(onBall.hit);
    EXPECT_EQ(onBall.nearest.body, target);
    EXPECT_EQ(onBall.nearest.colliderData, 3u);
    // The body's 30 wins over the collider's own 3; the wall below has no body, so its own data,
    // 1, is the owner.
    EXPECT_EQ(onBall.nearest.owner(), 30u);

    const RayResult onWall = physics.RayCast({.direction = {0, 0, 1}, .mask = Only({"Default"})});
    ASSERT_TRUE(onWall.hit);
    EXPECT_FALSE(onWall.nearest.body.valid());
    EXPECT_EQ(onWall.nearest.owner(), 1u);
}

TEST_F(QueryTest, UnlimitedRayReachesFarCollidersPrecisely) {
    const ColliderId far = Static(Box({10, 10, 1}), {0, 0, 5000}, false, Layer("Marble"));
    // The direction has length 2 on purpose. Distances are still in world units: the near face is
    // at 5000 - 0.5 = 4999.5, not half of that.
    const RayResult r = physics.RayCast({.origin = {0, 0, 0}, .direction = {0, 0, 2}, .mask = Only({"Marble"})});
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.nearest.collider, far);
    EXPECT_NEAR(r.nearest.distance, 4999.5f, 0.01f);
    EXPECT_FALSE(physics.RayCast({.direction = {0, 0, 1}, .maxDistance = 4000, .mask = Only({"Marble"})}).hit);
}

TEST_F(QueryTest, RayStartingInsideAColliderDoesNotHitIt) {
    // From inside the wall, inside the ball, and inside a capsule body at the origin.
    const BodyId self = Body({0, 0, 0}, true);
    const ColliderId capsule = Attach(self, Capsule(0.4f, 2, ShapeAxis::Y, {0, 1, 0}));
    const RayResult fromWall = physics.RayCast({.origin = {0, 0, 5}, .direction = {0, 0, 1}});
    ASSERT_TRUE(fromWall.hit);
    EXPECT_EQ(fromWall.nearest.collider, ball);
    // Looking back from the ball's centre, the first surface is the wall's rear face at z 5.5, and
    // 8 - 5.5 = 2.5.
    const RayResult fromBall = physics.RayCast({.origin = {0, 0, 8}, .direction = {0, 0, -1}});
    ASSERT_TRUE(fromBall.hit);
    EXPECT_EQ(fromBall.nearest.collider, wall);
    EXPECT_NEAR(fromBall.nearest.distance, 2.5f, 1e-3f);
    const RayResult fromCapsule = physics.RayCast({.origin = {0, 1, 0}, .direction = {0, 0, 1}});
    ASSERT_TRUE(fromCapsule.hit);
    // Only the capsule around the origin is ruled out; which collider beyond it is hit is left
    // open.
    EXPECT_NE(fromCapsule.nearest.collider, capsule);
}

TEST_F(QueryTest, RayAllReturnsEachColliderOnceNearestFirst) {
    const ColliderId sheets = TwoSheetMesh(12);
    const HitList all = physics.RayCastAll({.origin = {0, 0, 0}, .direction = {0, 0, 1}});
    EXPECT_EQ(Colliders(all), (std::vector<ColliderId>{volume, wall, ball, sheets}));
    ASSERT_EQ(all.hits.size(), 4u);
    // The ray crosses the mesh at z 12 and again at z 13. The single entry must carry the nearer
    // crossing.
    EXPECT_NEAR(all.hits[3].distance, 12.0f, 1e-3f);
    for (size_t i = 1; i < all.hits.size(); ++i) EXPECT_LE(all.hits[i - 1].distance, all.hits[i].distance);

    const HitList masked = physics.RayCastAll({.direction = {0, 0, 1}, .mask = Except({"Collider", "FPSTarget"})});
    EXPECT_EQ(Colliders(masked), (std::vector<ColliderId>{wall, sheets}));
}

TEST_F(QueryTest, SweepReportsEveryColliderTouchedNearestFirst) {
    const HitList hits = physics.SweepSphereAll(
        {.origin = {0, 0, 0}, .radius = 0.5f, .direction = {0, 0, 1}, .maxDistance = 10});
    ASSERT_EQ(Colliders(hits), (std::vector<ColliderId>{volume, wall, ball}));
    // The distance is how far the sphere's centre travels until contact, so the radius comes off:
    // 2.5 - 0.5 = 2, and likewise 4 and 7 for the next two. The hit point lies on the surface
    // instead, at z 4.5 for the wall.
    EXPECT_NEAR(hits.hits[0].distance, 2.0f, 0.02f);
    EXPECT_NEAR(hits.hits[1].distance, 4.0f, 0.02f);
    EXPECT_NEAR(hits.hits[2].distance, 7.0f, 0.02f);
    EXPECT_NEAR(hits.hits[1].point.z, 4.5f, 0.02f);
    EXPECT_NEAR(hits.hits[1].normal.z, -1.0f, 0.01f);
    EXPECT_EQ(hits.hits[2].owner(), 30u);

    const HitList shots = physics.SweepSphereAll(
        {.radius = 0.5f, .direction = {0, 0, 1}, .maxDistance = 10, .mask = Except({"Collider"})});
    EXPECT_EQ(Colliders(shots), (std::vector<ColliderId>{wall, ball}));
    const HitList shortSweep = physics.SweepSphereAll({.radius = 0.5f, .direction = {0, 0, 1}, .maxDistance = 3});
    // The wall would need a travel of 4, beyond the limit of 3.
    EXPECT_EQ(Colliders(shortSweep), (std::vector<ColliderId>{volume}));
    // Walls only: the trigger volume and the ball's body are left out, the wall is as above.
    const HitList walls = physics.SweepSphereAll(
        {.radius = 0.5f, .direction = {0, 0, 1}, .maxDistance = 10, .solidStaticOnly = true});
    ASSERT_EQ(Colliders(walls), (std::vector<ColliderId>{wall}));
    // Exact equality on purpose: filtering other colliders out must not change the result for the
    // wall.
    EXPECT_EQ(walls.hits[0].distance, hits.hits[1].distance);
}

TEST_F(QueryTest, SweepStartingInsideReportsDistanceZeroPointZeroAndBackwardNormal) {
    // Starts inside the trigger volume, moving on; and inside the wall, moving away from it.
    const HitList forward = physics.SweepSphereAll(
        {.origin = {0, 0, 2.8f}, .radius = 0.2f, .direction = {0, 0, 1}, .maxDistance = 10});
    // The sphere spans z 2.6 to 3.0, wholly inside the volume. The wall follows after 4.5 - 0.2 -
    // 2.8 = 1.5, and the ball is in reach too, hence at least two hits.
    ASSERT_GE(forward.hits.size(), 2u);
    EXPECT_EQ(forward.hits[0].collider, volume);
    EXPECT_EQ(forward.hits[0].distance, 0.0f);
    // For a sweep that starts inside, the point is a fixed zero and no contact position, so
    // callers must look at distance before using it. The normal is the reversed sweep direction.
    EXPECT_EQ(forward.hits[0].point, Vec3(0));
    EXPECT_EQ(forward.hits[0].normal, Vec3(0, 0, -1));
    EXPECT_EQ(forward.hits[1].collider, wall);
    EXPECT_GT(forward.hits[1].distance, 1.0f);

    const HitList away = physics.SweepSphereAll(
        {.origin = {1.9f, 0, 5}, .radius = 0.3f, .direction = {1, 0, 0}, .maxDistance = 5});
    ASSERT_EQ(Colliders(away), std::vector<ColliderId>{wall});
    EXPECT_EQ(away.hits[0].distance, 0.0f);
    // The wall ends at x 2 and the sphere leaves through that face, whose outward normal is +x;
    // the reported normal still opposes the motion.
    EXPECT_EQ(away.hits[0].normal, Vec3(-1, 0, 0));

    // Merely near a surface is not inside: leaving it hits nothing.
    const HitList near = physics.SweepSphereAll(
        {.origin = {0, 0, 4.35f}, .radius = 0.1f, .direction = {0, 0, -1}, .maxDistance = 1, .mask = Only({"Default"})});
    // The sphere's front is at 4.35 + 0.1 = 4.45, a gap of 0.05 to the wall. The mask keeps out
    // the trigger volume, which the sphere reaches on its way back.
    EXPECT_TRUE(near.hits.empty());
}

TEST_F(QueryTest, OverlapSphereFindsSolidsAndTriggersByMask) {
    const OverlapList both = physics.OverlapSphere({.center = {0, 0, 4}, .radius = 1});
    ASSERT_EQ(both.colliders.size(), 2u);
    // Both faces are 0.5 from the centre, so nearness cannot settle the order; the volume, created
    // first, is expected first.
    EXPECT_EQ(both.colliders[0].collider, volume);
    EXPECT_EQ(both.colliders[1].collider, wall);
    const OverlapList solid = physics.OverlapSphere({.center = {0, 0, 4}, .radius = 1, .mask = Except({"Collider"})});
    ASSERT_EQ(solid.colliders.size(), 1u);
    EXPECT_EQ(solid.colliders[0].collider, wall);
    // With radius 0.4 the sphere spans z 3.6 to 4.4 and fits in the gap between volume and wall.
    EXPECT_TRUE(physics.OverlapSphere({.center = {0, 0, 4}, .radius = 0.4f}).colliders.empty());
    // A tiny sphere at a ball's very centre, and deep inside a box.
    const OverlapList centre = physics.OverlapSphere({.center = {0, 0, 8}, .radius = 0.01f});
    ASSERT_EQ(centre.colliders.size(), 1u);
    EXPECT_EQ(centre.colliders[0].owner(), 30u);
    EXPECT_EQ(physics.OverlapSphere({.center = {0, 0, 5}, .radius = 0.01f}).colliders.size(), 1u);
}

TEST_F(QueryTest, OverlapAndSweepSeeMeshTriangles) {
    const ColliderId sheets = TwoSheetMesh(12);
    const OverlapList touching = physics.OverlapSphere({.center = {0, 0, 11.8f}, .radius = 0.3f});
    ASSERT_EQ(touching.colliders.size(), 1u);
    EXPECT_EQ(touching.colliders[0].collider, sheets);
    // The sphere spans z 12.2 to 12.8, between the two sheets. A mesh is only its triangles and
    // has no inside, unlike the box above.
    EXPECT_TRUE(physics.OverlapSphere({.center = {0, 0, 12.5f}, .radius = 0.3f}).colliders.empty());
    const HitList swept = physics.SweepSphereAll(
        {.origin = {0, 0, 10}, .radius = 0.5f, .direction = {0, 0, 1}, .maxDistance = 5, .mask = Only({"Default"})});
    ASSERT_EQ(Colliders(swept), std::vector<ColliderId>{sheets});
    // Contact comes when the centre is one radius before the first sheet: 12 - 0.5 - 10 = 1.5.
    EXPECT_NEAR(swept.hits[0].distance, 1.5f, 0.02f);
    EXPECT_NEAR(swept.hits[0].normal.z, -1.0f, 0.01f);
}

TEST_F(QueryTest, QueriesSeeMovesAndDisablingWithoutAStep) {
    physics.SetColliderPose(wall, Pose{{0, 0, 20}, math::kIdentity});
    RayResult r = physics.RayCast({.direction = {0, 0, 1}, .mask = Only({"Default"})});
    ASSERT_TRUE(r.hit);
    EXPECT_NEAR(r.nearest.distance, 19.5f, 1e-3f);

    physics.SetBodyPose(target, Pose{{0, 0, 3}, math::kIdentity});
    r = physics.RayCast({.direction = {0, 0, 1}, .mask = Only({"FPSTarget"})});
    ASSERT_TRUE(r.hit);
    // The ball moved along with its body, so its near side is now at 3 - 0.5 = 2.5.
    EXPECT_NEAR(r.nearest.distance, 2.5f, 1e-3f);

    // The ball now starts at the same z as the volume, so the volume must be off for the unmasked
    // ray to name the ball without a tie.
    physics.SetColliderEnabled(volume, false);
    r = physics.RayCast({.direction = {0, 0, 1}});
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.nearest.collider, ball);
    // The ball also fills this spot, so the mask is needed to show that the volume itself is gone.
    EXPECT_TRUE(physics.OverlapSphere({.center = {0, 0, 3}, .radius = 0.1f, .mask = Only({"Collider"})}).colliders.empty());
}

TEST_F(QueryTest, CompoundChildrenAreQueriedByTheirOwnLayers) {
    const BodyId body = Body({0, 0, -5}, true, 40);
    // In world space the plate covers z -4.6 to -4.4 and the torso -5.4 to -4.6, so each one hides
    // the other from one side.
    const ColliderId armour = Attach(body, Box({1, 1, 0.2f}), {0, 0, 0.5f}, false, Layer("Armour"));
    const ColliderId torso = Attach(body, Sphere(0.4f), {0, 0, 0}, false, Layer("Default"));
    // A length of 6 ends the ray at z -4, before the colliders of the shared scene.
    const RayQuery fromFront{.origin = {0, 0, -10}, .direction = {0, 0, 1}, .maxDistance = 6};
    RayResult r = physics.RayCast(fromFront);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.nearest.collider, torso);  // the armour plate is behind the torso seen from -z
    RayQuery fromBack{.origin = {0, 0, 0}, .direction = {0, 0, -1}, .maxDistance = 10};
    r = physics.RayCast(fromBack);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.nearest.collider, armour);
    EXPECT_EQ(r.nearest.owner(), 40u);
    fromBack.mask = Except({"Armour"});
    r = physics.RayCast(fromBack);
    ASSERT_TRUE(r.hit);
    // Masking drops only the plate, not the whole body: the ray goes on to the torso of the same
    // body, 0.2 further on.
    EXPECT_EQ(r.nearest.collider, torso);
    const OverlapList o = physics.OverlapSphere({.center = {0, 0, -5}, .radius = 1, .mask = Only({"Armour"})});
    ASSERT_EQ(o.colliders.size(), 1u);
    EXPECT_EQ(o.colliders[0].collider, armour);
}

TEST_F(QueryTest, DegenerateQueriesFindNothing) {
    EXPECT_FALSE(physics.RayCast({.direction = {0, 0, 0}}).hit);
    EXPECT_FALSE(physics.RayCast({.direction = {0, 0, 1}, .maxDistance = 0}).hit);
    // Every comparison with NaN is false, so a plain range check can let such an origin through;
    // it must count as a miss.
    EXPECT_FALSE(physics.RayCast({.origin = {NAN, 0, 0}, .direction = {0, 0, 1}}).hit);
    EXPECT_TRUE(physics.SweepSphereAll({.radius = 0, .direction = {0, 0, 1}}).hits.empty());
    EXPECT_TRUE(physics.OverlapSphere({.radius = -1}).colliders.empty());
}

}  // namespace
}  // namespace sw::testing
