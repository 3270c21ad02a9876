// The autopilot's hand on a flying column, on a scene built in code: a camera looking down +z,
// UFOs the test moves forward as the column would, and drawn target boxes ahead. It steers the
// front UFO toward the target nearest its line, turns to another once it has seen a UFO
// strike that one, and leaves the stick alone while no UFO advances.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/autopilot/flight_pilot.h"
#include "minigame/ufo_collision_checker.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "support/game_world.h"

namespace sw {
namespace {

class FlightPilotTest : public ::testing::Test {
protected:
    FlightPilotTest() : game("sw-flight"), world(game.world()) {
        Object* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
    }
    Object* Ufo(float z) {
        Object* u = world.CreateObject("UFO");
        u->transform().SetPosition({0, 0, z});
        u->AddComponent<UFOCollisionChecker>();
        ufos.push_back(u);
        return u;
    }
    Object* Target(Vec3 at) {
        Object* t = world.CreateObject("Target");
        t->SetTag("Breakable");
        t->transform().SetPosition(at);
        t->AddComponent<BoxCollider>()->size = {4, 3, 2};
        Object* face = world.CreateObject("Face", &t->transform());
        face->AddComponent<MeshFilter>()->SetShape(PrimitiveShape::Box, {4, 3, 2});
        face->AddComponent<MeshRenderer>();
        return t;
    }
    // One frame of the column flying on by advance [m]; returns the stick.
    std::optional<AxisPair> Fly(float advance = 1) {
        for (Object* u : ufos) u->transform().SetPosition(u->transform().position() + Vec3{0, 0, advance});
        world.Step(1.0 / 60.0);
        return pilot.Steer(world);
    }

    testing::GameWorld game;  // the headless services: the main camera is the render system's
    World& world;
    FlightPilot pilot;
    std::vector<Object*> ufos;
};

TEST_F(FlightPilotTest, AimsAtTheNearestTargetThenAtAnotherOnceAUfoStruckIt) {
    Ufo(100);
    Object* front = Ufo(112);
    Target({2, 1, 160});   // nearest the line
    Target({-5, 0, 162});  // the same row
    Target({0, -2, 250});  // the next row
    EXPECT_FALSE(Fly(0).has_value());  // not seen moving yet
    std::optional<AxisPair> stick;
    for (int i = 0; i < 3; ++i) stick = Fly();
    ASSERT_TRUE(stick.has_value());
    EXPECT_GT(stick->horizontal, 0.0f);
    EXPECT_GT(stick->vertical, 0.0f);
    // The front UFO is seen inside the first target: the next one is aimed at the other.
    front->transform().SetPosition({2, 1, 160});
    stick = Fly(0.5f);
    ASSERT_TRUE(stick.has_value());
    EXPECT_EQ(pilot.strikesSeen(), 1u);
    EXPECT_LT(stick->horizontal, 0.0f);
    // A column that stops is no longer flown.
    for (int i = 0; i < 10; ++i) stick = Fly(0);
    EXPECT_FALSE(stick.has_value());
}

}  // namespace
}  // namespace sw
