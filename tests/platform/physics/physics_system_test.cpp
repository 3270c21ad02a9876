// Rigidbody, the colliders, LevelGeometry and PhysicsSystem in tiny worlds: simulated poses
// reach transforms; code moves of transforms reach bodies (teleport, swept, carried);
// settings, shapes, scale and layers changed by code are picked up; colliders below a body
// are its shape and fall back to no body when it goes; queries answer with components and the
// body's transform; interpolation shows a blend between steps; authored templates load;
// characters never end a frame inside static geometry, and moves across the ground stop at
// the first wall.

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/level_geometry.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/static_sweep.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_backends.h"
#include "support/world_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace sw {
namespace {

constexpr double kFixedStep = 0.02;

class PhysicsSystemTest : public ::testing::Test {
protected:
    PhysicsSystemTest() {
        world.SetLayers(testing::ShippedLayers());
        system = &testing::InstallBulletPhysics(world);
    }

    // A 40 × 40 m floor whose top is at y = 0, as level geometry.
    Object* Floor() {
        Object* o = world.CreateObject("Floor");
        auto* g = o->AddComponent<LevelGeometry>();
        g->boxes.push_back(LevelBox{{0, -0.5f, 0}, {40, 1, 40}});
        g->SetEnabled(false);  // authored lists are read when enabled
        g->SetEnabled(true);
        return o;
    }
    Object* Ball(Vec3 at, float radius = 0.5f) {
        Object* o = world.CreateObject("Ball");
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody>();
        o->AddComponent<SphereCollider>()->radius = radius;
        return o;
    }
    // Distance from (x, 10, z) straight down to the first thing hit, -1 for none.
    float Drop(float x = 0, float z = 0, LayerMask mask = kAllLayers) {
        system->SyncTransforms();
        auto hit = system->RayCast({.origin = {x, 10, z}, .direction = {0, -1, 0}, .mask = mask});
        return hit ? hit->distance : -1.0f;
    }
    void Frames(int n, double dt = kFixedStep) { testing::RunFrames(world, n, dt); }

    World world;
    PhysicsSystem* system = nullptr;
};

TEST_F(PhysicsSystemTest, FallingBodyLandsAndItsTransformFollows) {
    Floor();
    Object* ball = Ball({0, 3, 0});
    // Falling 2.5 m takes about 0.7 s, so two seconds leave ample time to settle. At rest, the
    // centre is one radius above the floor.
    Frames(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(PhysicsSystemTest, CollidersBelowABodyAreItsShapeAndStayWhenItGoes) {
    Floor();
    Object* cart = world.CreateObject("Cart");
    cart->transform().SetPosition({0, 3, 0});
    auto* rb = cart->AddComponent<Rigidbody>();
    // Two wheels touch the floor along a single line, so the cart would be free to tip about it if
    // its rotation were not frozen.
    rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
    for (float x : {-1.0f, 1.0f}) {
        // The wheels carry colliders but no Rigidbody of their own; they belong to the cart's body
        // because they sit below it in the hierarchy.
        Object* wheel = world.CreateObject("Wheel", &cart->transform());
        wheel->transform().SetLocalPosition({x, -1, 0});
        wheel->AddComponent<SphereCollider>()->radius = 0.25f;
    }
    Frames(150);
    // Resting on the wheels: the cart's origin sits 1 m above their centres.
    EXPECT_NEAR(cart->transform().position().y, 1.25f, 0.03f);
    for (Collider* c : cart->GetComponentsInChildren<Collider>()) EXPECT_EQ(c->attachedRigidbody(), rb);

    rb->SetEnabled(false);  // no body: the wheels stay where they are as level geometry
    // This is checked before any frame runs: switching the body off must release its colliders at
    // once, and switching it on again must take them back just as directly.
    for (Collider* c : cart->GetComponentsInChildren<Collider>()) EXPECT_EQ(c->attachedRigidbody(), nullptr);
    Frames(20);
    EXPECT_NEAR(cart->transform().position().y, 1.25f, 0.03f);
    // A wheel's centre rests at 0.25 and its top is another 0.25 higher, so the ray from 10
    // travels 9.5.
    EXPECT_NEAR(Drop(-1), 10 - 0.25f - 0.25f, 0.01f);
    rb->SetEnabled(true);
    for (Collider* c : cart->GetComponentsInChildren<Collider>()) EXPECT_EQ(c->attachedRigidbody(), rb);
}

TEST_F(PhysicsSystemTest, ReparentedColliderLeavesItsBodyAndAddedBodyTakesColliders) {
    Floor();
    Object* enemy = world.CreateObject("Enemy");
    enemy->transform().SetPosition({0, 1, 0});
    auto* rb = enemy->AddComponent<Rigidbody>();
    // Kinematic, so the enemy stays at y = 1 and the plate's world height of 2 is known exactly.
    rb->isKinematic = true;
    Object* armour = world.CreateObject("Armour", &enemy->transform());
    armour->transform().SetLocalPosition({0, 1, 0});
    auto* plate = armour->AddComponent<BoxCollider>();
    plate->size = {0.5f, 0.5f, 0.2f};
    Frames(1);
    EXPECT_EQ(plate->attachedRigidbody(), rb);

    // The plate keeps its world position but no longer has a body above it. The test lets one
    // frame pass before it looks at the attachment.
    armour->transform().SetParent(nullptr, /*keepWorld=*/true);  // detached into world space
    Frames(1);
    EXPECT_EQ(plate->attachedRigidbody(), nullptr);
    // Moving the old parent away tells a real detachment from a mere change of pointer: the
    // plate's top must still be found at x = 0, at 2 + 0.25.
    enemy->transform().SetPosition({5, 1, 0});
    Frames(1);
    EXPECT_NEAR(Drop(0), 10 - 2.25f, 1e-3f);  // the plate stayed behind

    auto* fall = armour->AddComponent<Rigidbody>();  // a body added at run time takes it
    // Adding a body claims the collider on its own object at once, with no frame in between. The
    // plate then falls and rests at half its 0.5 m height.
    EXPECT_EQ(plate->attachedRigidbody(), fall);
    Frames(100);
    EXPECT_NEAR(armour->transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsSystemTest, CodeMovesOfDynamicBodiesTeleportUnlessSwept) {
    Floor();
    Object* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({3, 1.5f, 0});
    // The wall spans z = -10 to 10, so it crosses the paths of both players, which walk at z = -3
    // and z = 3 to stay clear of each other.
    wall->AddComponent<BoxCollider>()->size = {0.1f, 3, 20};
    auto makePlayer = [&](float z, bool swept) {
        Object* p = world.CreateObject("Player");
        p->transform().SetPosition({0, 0, z});
        auto* rb = p->AddComponent<Rigidbody>();
        rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
        // Apart from the starting z, this flag is the only difference between the two players, so
        // it alone accounts for their different ends.
        rb->sweepCodeMoves = swept;
        auto* capsule = p->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        return p;
    };
    Object* swept = makePlayer(-3, true);
    Object* teleported = makePlayer(3, false);
    Frames(10);
    for (int i = 0; i < 60; ++i) {  // 10 m/s along +x, moved by code each step
        // Both are asked to go 60 × 0.2 = 12 m, far beyond the wall.
        for (Object* p : {swept, teleported}) p->transform().Translate({0.2f, 0, 0}, Space::World);
        Frames(1);
    }
    // The wall's near face is at 2.95, and the capsule's radius of 0.3 stops the swept player at
    // 2.65. The teleported one is put at each new position without a sweep, so it gets past.
    EXPECT_NEAR(swept->transform().position().x, 3 - 0.05f - 0.3f, 0.02f);
    EXPECT_GT(teleported->transform().position().x, 3.5f);
    // A respawn is longer than any swept move: it teleports.
    swept->transform().SetPosition({8, 0, -3});
    Frames(2);
    // The jump from 2.65 to 8 passes through the wall at x = 3. Had it been swept, the player
    // would still be standing in front of the wall.
    EXPECT_NEAR(swept->transform().position().x, 8.0f, 0.01f);
}

TEST_F(PhysicsSystemTest, ACharacterMovedIntoAWallEndsEveryFrameOutsideIt) {
    Floor();
    Object* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({3, 1.5f, 0});
    wall->AddComponent<BoxCollider>()->size = {0.3f, 3, 20};  // faces at x 2.85 and 3.15
    auto makeWalker = [&](float z, bool push, bool kinematic) {
        Object* p = world.CreateObject("Walker");
        p->transform().SetPosition({0, 0, z});
        auto* rb = p->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->isKinematic = kinematic;
        rb->freezePositionY = true;
        rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
        rb->pushOutOfStatic = push;
        auto* capsule = p->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2;
        capsule->center = {0, 1, 0};
        return p;
    };
    Object* player = makeWalker(-4, true, false);
    Object* sidekick = makeWalker(0, true, true);
    Object* ghost = makeWalker(4, false, false);
    Frames(5, 1.0 / 60);
    float deepest = 0;
    for (int i = 0; i < 90; ++i) {  // 12 m/s into the wall, placed by code every frame of 1/60 s
        for (Object* p : {player, sidekick, ghost}) p->transform().Translate({0.2f, 0, 0}, Space::World);
        Frames(1, 1.0 / 60);  // frames without a physics step among them
        for (Object* p : {player, sidekick}) {
            deepest = std::max(deepest, p->transform().position().x - (2.85f - 0.4f));
            EXPECT_NEAR(p->transform().position().y, 0, 1e-4f);
        }
    }
    EXPECT_LT(deepest, 1e-3f) << "a character ended a frame inside the wall";
    EXPECT_GT(ghost->transform().position().x, 3.5f) << "without the push, code moves pass through";
}

// Grows a capsule in its per-frame update, after the frame's physics steps (as a stance
// change from a clip or the game's update does).
class CapsuleGrower : public Component {
public:
    CapsuleCollider* capsule = nullptr;
    float radius = 0;  // 0: nothing to do
    void OnUpdate() override {
        if (radius > 0 && capsule) capsule->radius = radius;
        radius = 0;
    }
};

// A character standing up beside a wall (its capsule grown by code during the frame) is out of
// the wall when the frame ends, also in a frame without a physics step after the growth.
TEST_F(PhysicsSystemTest, AColliderGrownBesideAWallEndsTheFrameOutsideIt) {
    Floor();
    Object* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({3, 1.5f, 0});
    wall->AddComponent<BoxCollider>()->size = {0.3f, 3, 20};  // faces at x 2.85 and 3.15
    Object* p = world.CreateObject("Walker");
    p->transform().SetPosition({2.6f, 0, 0});
    auto* rb = p->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->freezePositionY = true;
    rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
    rb->pushOutOfStatic = true;
    auto* capsule = p->AddComponent<CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 2;
    capsule->center = {0, 1, 0};
    auto* grower = p->AddComponent<CapsuleGrower>();
    grower->capsule = capsule;
    Frames(3, 1.0 / 60);
    ASSERT_NEAR(p->transform().position().x, 2.6f, 1e-4f);
    for (int i = 0; i < 6; ++i) {  // whichever frame of a step's cycle the growth falls in
        SCOPED_TRACE(i);
        capsule->radius = 0.2f;
        p->transform().SetPosition({2.6f, 0, 0});
        Frames(1 + i, 1.0 / 60);
        grower->radius = 0.4f;
        Frames(1, 1.0 / 60);
        EXPECT_LE(p->transform().position().x, 2.85f - 0.4f + 1e-3f);
    }
}

TEST_F(PhysicsSystemTest, AMoveAcrossTheGroundStopsBeforeTheFirstWallInItsWay) {
    Floor();
    Object* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({3, 1.5f, 0});
    wall->AddComponent<BoxCollider>()->size = {0.3f, 3, 20};  // faces at x 2.85 and 3.15
    Object* crate = world.CreateObject("Crate");                // a body: no wall
    crate->transform().SetPosition({-3, 0.5f, 0});
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    crate->AddComponent<BoxCollider>();
    Object* volume = world.CreateObject("Volume");              // a trigger: no wall
    volume->transform().SetPosition({0, 1, 3});
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    system->SyncTransforms();
    struct Case {
        const char* what;
        Vec3 from, to, expected;
    };
    const Case cases[] = {
        {"across the wall: stopped before it", {0, 0, 0}, {5, 0.2f, 0}, {2.85f - 0.3f, 0.2f, 0}},
        {"short of the wall: as asked", {0, 0, 0}, {2, 0, 1}, {2, 0, 1}},
        {"through a body and a trigger: as asked", {-1, 0, 0}, {-5, 0, 4}, {-5, 0, 4}},
        {"from near the wall: up to it", {2.85f - 0.35f, 0, 0}, {4, 0, 0}, {2.85f - 0.3f, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 got = MoveClearOfStatic(system, c.from, c.to);
        EXPECT_LT(math::Distance(got, c.expected), 0.02f) << c.what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
    }
    EXPECT_EQ(MoveClearOfStatic(nullptr, {0, 0, 0}, {5, 0, 0}), Vec3(5, 0, 0)) << "no physics: as asked";
}

TEST_F(PhysicsSystemTest, KinematicBodyMovedByItsTransformPushesWhatIsInTheWay) {
    Floor();
    Object* crate = world.CreateObject("Crate");
    crate->transform().SetPosition({2, 0.5f, 0});
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    Object* ufo = world.CreateObject("Ufo");
    ufo->transform().SetPosition({0, 0.5f, 0});
    ufo->AddComponent<Rigidbody>()->isKinematic = true;
    ufo->AddComponent<BoxCollider>();
    for (int i = 1; i <= 60; ++i) {
        // The position is computed from the frame number, so no rounding error builds up, and the
        // last frame gives 0.05 × 60 = 3.
        ufo->transform().SetPosition({0.05f * i, 0.5f, 0});
        Frames(1);
    }
    // The tight tolerance shows that the crate does not push the kinematic body back, while the
    // crate itself has to be driven from 2 to beyond 3.9.
    EXPECT_NEAR(ufo->transform().position().x, 3.0f, 1e-5f);
    EXPECT_GT(crate->transform().position().x, 3.9f);
}

TEST_F(PhysicsSystemTest, MovePositionCarriesAKinematicBodyAndItsTransformFollows) {
    Object* ufo = world.CreateObject("Ufo");
    auto* rb = ufo->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    ufo->AddComponent<SphereCollider>();
    // This only requests a move. The transform keeps its old position until the next step carries
    // the body there, and a kinematic body lands exactly on the target.
    rb->MovePosition({1, 2, 3});
    EXPECT_EQ(ufo->transform().position(), Vec3(0));  // until the step
    Frames(1);
    EXPECT_EQ(ufo->transform().position(), Vec3(1, 2, 3));
    rb->MoveRotation(math::AngleAxis(90, math::kUp));
    Frames(1);
    EXPECT_LT(math::Angle(ufo->transform().rotation(), math::AngleAxis(90, math::kUp)), 0.01f);
}

TEST_F(PhysicsSystemTest, SettingsWrittenByCodeArePickedUp) {
    Object* ball = Ball({0, 10, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    // A plain field write with no call to announce it. If it were missed, the ball would start to
    // fall and the exact comparison with 10 would fail.
    rb->isKinematic = true;
    Frames(10);
    EXPECT_EQ(ball->transform().position().y, 10.0f);
    rb->isKinematic = false;
    rb->useGravity = false;
    // The two field writes above must reach the body before the velocity does, or it would be
    // given to a body that is still kinematic. At 1 m/s, ten frames of 0.02 s cover 0.2 m.
    rb->SetVelocity({1, 0, 0});  // picked up before it acts: the body is dynamic already
    Frames(10);
    EXPECT_EQ(ball->transform().position().y, 10.0f);
    EXPECT_NEAR(ball->transform().position().x, 0.2f, 1e-4f);
    rb->useGravity = true;
    // Gravity is on again, but the frozen axis has to cancel it entirely, hence the exact height.
    rb->freezePositionY = true;
    Frames(10);
    EXPECT_EQ(ball->transform().position().y, 10.0f);
    rb->freezePositionY = false;
    rb->mass = 4;
    // The new mass must be applied before the impulse: 8 / 4 adds 2 m/s to the 1 m/s the ball
    // already has. The result is read back with no frame in between.
    rb->AddForce({8, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    Frames(10);
    EXPECT_LT(ball->transform().position().y, 9.85f);  // falls again: about 0.2 m in 0.2 s
    EXPECT_EQ(rb->worldGravity(), Vec3(0, -9.81f, 0));
}

TEST_F(PhysicsSystemTest, ShapeFieldsScaleAndLayerChangesAreSeen) {
    Object* post = world.CreateObject("Post");
    auto* capsule = post->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2;
    // The post has no Rigidbody and no frame runs in this test, so each change is picked up by the
    // sync inside Drop. Here the top is at half the height, 1.
    EXPECT_NEAR(Drop(), 9.0f, 1e-3f);
    capsule->height = 4;
    capsule->center = {0, 1, 0};  // top at 3
    EXPECT_NEAR(Drop(), 7.0f, 1e-3f);
    capsule->direction = ShapeAxis::X;  // lying: top at 1.5
    EXPECT_NEAR(Drop(), 8.5f, 1e-3f);
    // The radius becomes 1 and the centre moves from 1 to 2, so the top is at 3 and the distance
    // 7. That equals the upright result, but the 8.5 in between shows that the shape did change.
    post->transform().SetLocalScale({1, 2, 1});  // radius across x doubles, centre to 2
    EXPECT_NEAR(Drop(), 7.0f, 1e-3f);

    const LayerMask marbles = world.layers().MaskOf({"Marble"});
    // A negative distance is Drop's answer for no hit: the post is not on the Marble layer yet.
    EXPECT_LT(Drop(0, 0, marbles), 0);
    post->SetLayer(world.layers().NameToLayer("Marble"));
    EXPECT_NEAR(Drop(0, 0, marbles), 7.0f, 1e-3f);
}

TEST_F(PhysicsSystemTest, QueriesAnswerWithComponentsAndTheBodysTransform) {
    Object* enemy = world.CreateObject("Enemy");
    enemy->transform().SetPosition({0, 0, 5});
    auto* rb = enemy->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    Object* head = world.CreateObject("Head", &enemy->transform());
    head->transform().SetLocalPosition({0, 1.7f, 0});
    auto* headCollider = head->AddComponent<SphereCollider>();
    headCollider->radius = 0.2f;
    Object* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({0, 0, 10});
    auto* wallCollider = wall->AddComponent<BoxCollider>();
    wallCollider->size = {4, 4, 1};
    // No frame has run, so the query functions called directly below depend on this sync to find
    // the objects where they were just placed.
    system->SyncTransforms();

    auto hit = system->RayCast({.origin = {0, 1.7f, 0}, .direction = {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, headCollider);
    EXPECT_EQ(hit->rigidbody, rb);
    EXPECT_EQ(hit->transform, &enemy->transform());  // the body's object, not the head
    // The head's centre is at z = 5, and its radius of 0.2 brings the near side to 4.8.
    EXPECT_NEAR(hit->distance, 4.8f, 1e-3f);

    // Hits come nearest first: the head at 4.8, then the wall at 9.5. The wall has no body, so its
    // hit reports no rigidbody and gives the transform of the wall itself.
    auto all = system->RayCastAll({.origin = {0, 1.7f, 0}, .direction = {0, 0, 1}});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, wallCollider);
    EXPECT_EQ(all[1].rigidbody, nullptr);
    EXPECT_EQ(all[1].transform, &wall->transform());

    // The swept sphere covers z = 4.8 to 5 at the start and so already overlaps the head, which is
    // reported at distance 0. After 1 m it reaches z = 6 at most, well short of the wall.
    auto swept = system->SweepSphereAll({.origin = {0, 1.7f, 4.9f}, .radius = 0.1f, .direction = {0, 0, 1}, .maxDistance = 1});
    ASSERT_EQ(swept.size(), 1u);
    EXPECT_EQ(swept[0].distance, 0.0f);  // starts inside the head
    EXPECT_EQ(swept[0].collider, headCollider);

    // The head's centre is 0.2 m from the middle of this sphere, and the wall begins 4.5 m away,
    // so a single collider is returned.
    auto near = system->OverlapSphere({.center = {0, 1.5f, 5}, .radius = 0.5f});
    EXPECT_EQ(near, std::vector<Collider*>{headCollider});
}

TEST_F(PhysicsSystemTest, InterpolatedBodyShowsABlendBetweenSteps) {
    Object* ball = world.CreateObject("Ball");
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->interpolate = true;
    ball->AddComponent<SphereCollider>();
    rb->SetVelocity({1, 0, 0});
    // Frames of 0.01 s: a step every second frame. Each frame shows a pose between two steps.
    std::vector<float> xs;
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.01);
        xs.push_back(ball->transform().position().x);
    }
    // From the first step on (frame 2), the drawn pose advances 0.01 m every frame.
    for (size_t i = 2; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.01f, 1e-4f) << "frame " << i;
    // The body itself was never pulled back by the drawn poses.
    EXPECT_NEAR(world.GetService<PhysicsService>()->BodyPose(rb->body()).position.x, 0.2f, 1e-4f);
    // The component reads the body's pose, which leads the drawn one by half a step here.
    Frames(1, 0.01);
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
    EXPECT_LT(ball->transform().position().x, rb->position().x - 0.005f);
    EXPECT_NEAR(rb->rotation().w, 1.0f, 1e-5f);
}

TEST_F(PhysicsSystemTest, LevelGeometryMeshAndBoxesFollowTheObject) {
    Object* level = world.CreateObject("Level");
    level->transform().SetPosition({0, 1, 0});
    auto* g = level->AddComponent<LevelGeometry>();
    // Switched off before the lists are filled, so that boxes, vertices and indices are all in
    // place when enabling reads them.
    g->SetEnabled(false);
    g->boxes.push_back(LevelBox{{5, 0.5f, 0}, {1, 1, 1}});
    g->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    g->indices = {0, 2, 1, 0, 3, 2};
    g->SetEnabled(true);
    // The mesh lies at local y = 0, which the object lifts to 1. The box reaches local y = 1, so
    // its top is at 2.
    EXPECT_NEAR(Drop(), 9.0f, 1e-3f);
    EXPECT_NEAR(Drop(5), 8.0f, 1e-3f);
    // Scaling applies to the box's centre as well as its size: its top goes from local 1 to 2,
    // which is 3 in the world.
    level->transform().SetLocalScale({1, 2, 1});
    EXPECT_NEAR(Drop(5), 7.0f, 1e-3f);
    // A body falling on it: a trigger on the level geometry is refused, it stays solid.
    g->isTrigger = true;
    Object* ball = Ball({0, 4, 0});
    // There is no floor below in this test, so a level that had become a trigger would let the
    // ball fall on without end. Resting at 1.5 means the mesh at y = 1 still holds it up, one
    // radius below its centre.
    Frames(100);
    EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.02f);
}

TEST_F(PhysicsSystemTest, AuthoredTemplatesLoadEveryPhysicsField) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("physics_templates_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Crate.json") << R"({
  "kind": "template",
  "root": {
    "name": "Crate", "layer": "Breakable", "position": [0, 5, 0],
    "components": [
      { "type": "Rigidbody", "mass": 2, "drag": 0.5, "angularDrag": 1, "useGravity": false,
        "isKinematic": false, "interpolate": true, "freezePositionX": true, "freezeRotationY": true,
        "sweepCodeMoves": true },
      { "type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0] }
    ],
    "children": [
      { "name": "Handle", "components": [
        { "type": "CapsuleCollider", "radius": 0.1, "height": 0.8, "direction": "X", "isTrigger": true } ] },
      { "name": "Ground", "components": [
        { "type": "LevelGeometry", "boxes": [ { "center": [0, -10, 0], "size": [9, 1, 9], "rotation": [0, 45, 0] } ],
          "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 2, 1] } ] }
    ]
  }
})";
    World authored(WorldOptions{dir});
    authored.SetLayers(testing::ShippedLayers());
    testing::InstallBulletPhysics(authored);
    Object* crate = authored.Instantiate("Crate");
    fs::remove_all(dir);
    auto* rb = crate->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 2.0f);
    EXPECT_EQ(rb->drag, 0.5f);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->interpolate && rb->freezePositionX && rb->freezeRotationY && rb->sweepCodeMoves);
    auto* box = crate->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, Vec3(1, 2, 3));
    EXPECT_EQ(box->center, Vec3(0, 1, 0));
    auto* handle = crate->GetComponentInChildren<CapsuleCollider>();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->direction, ShapeAxis::X);
    EXPECT_TRUE(handle->isTrigger);
    EXPECT_EQ(handle->attachedRigidbody(), rb);
    auto* ground = crate->GetComponentInChildren<LevelGeometry>();
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->boxes.size(), 1u);
    EXPECT_EQ(ground->boxes[0].size, Vec3(9, 1, 9));
    EXPECT_EQ(ground->indices.size(), 3u);
    EXPECT_EQ(ground->attachedRigidbody(), nullptr);  // level geometry never has a body
    PhysicsService& physics = *authored.GetService<PhysicsService>();
    EXPECT_EQ(physics.colliderLayer(box->handles()[0]), authored.layers().NameToLayer("Breakable"));
    EXPECT_EQ(physics.mass(rb->body()), 2.0f);
    EXPECT_TRUE(physics.IsTrigger(handle->handles()[0]));
    EXPECT_EQ(ground->handles().size(), 2u);  // one box and one mesh
}

}  // namespace
}  // namespace sw
