// The shake, its forwarder and the two vehicle-scene components.

#include <gtest/gtest.h>

#include "camera/car_controller.h"
#include "camera/cam_shake.h"
#include "camera/shake_camera.h"
#include "camera/vehicle_cam_follow.h"
#include "game/game_types.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Checks camera shakes and vehicle-scene movement in small worlds built by hand. A shake request
// passes from the forwarder to the CamShake in the same world, where it is stored as a time and
// moves nothing. The vehicle tests set the component's transforms and limits first, then run whole
// seconds and compare where things have ended up.
TEST(CamShakeTest, AShakeRecordsItsTimeAndLeavesTheCameraAlone) {
    World world;
    RegisterGameTypes(world.types());
    Object* o = world.CreateObject("CamShake");
    o->transform().SetPosition(Vec3{1, 2, 3});
    auto* shake = o->AddComponent<CamShake>();
    auto* forwarder = world.CreateObject("Event")->AddComponent<ShakeCamera>();
    forwarder->myValue = 0.4f;
    forwarder->ShakeCam(0.25f);  // finds the shake on first use
    EXPECT_FLOAT_EQ(shake->_time, 0.25f);
    forwarder->ShakeCamMyValue();
    EXPECT_FLOAT_EQ(shake->_time, 0.4f);
    // The same method reached by its name, with the argument wrapped in an OpArg. The return value
    // tells whether the name was found.
    EXPECT_TRUE(forwarder->Call("ShakeCam", OpArg{0.6f}));
    EXPECT_FLOAT_EQ(shake->_time, 0.6f);
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 3));
    int minus = 0;
    for (int i = 0; i < 200; ++i) {
        const float s = shake->RandomSign();
        ASSERT_TRUE(s == -1.0f || s == 1.0f);
        minus += s < 0;
    }
    // Of 200 fair draws about 100 are negative, with a standard deviation near 7, so limits 40
    // away practically never fail by chance.
    EXPECT_GT(minus, 60);
    EXPECT_LT(minus, 140);
}

TEST(VehicleCamFollowTest, TrailsTheVehicleHalvingItsSidewaysMotion) {
    World world;
    RegisterGameTypes(world.types());
    Object* car = world.CreateObject("Car");
    car->transform().SetPosition(Vec3{4, 1, 20});
    auto* cam = world.CreateObject("Cam")->AddComponent<VehicleCamFollow>();
    cam->_player = &car->transform();
    cam->_distanceToTarget = 6;
    cam->_heightOffset = 3;
    cam->_damp = 5;
    testing::RunSeconds(world, 5);
    const Vec3 p = cam->transform().position();
    // The camera takes half the car's x, 4 / 2 = 2, its height plus the offset, 1 + 3 = 4, and its
    // z less the distance, 20 - 6 = 14. Five seconds let the damping settle.
    EXPECT_NEAR(p.x, 2, 1e-3f);
    EXPECT_NEAR(p.y, 4, 1e-3f);
    EXPECT_NEAR(p.z, 14, 1e-3f);
}

TEST(CarControllerTest, DrivesForwardFasterAndSteersInsideItsLane) {
    World world;
    RegisterGameTypes(world.types());
    InputService& input = InputSystem::Install(world);
    auto& script = input.AddSource(std::make_unique<ScriptedInput>());
    script.SetAxes(ScriptMoment::AtFrame(0), 1, 0);
    Object* car = world.CreateObject("Car");
    Object* chassis = world.CreateObject("Chassis", &car->transform());
    Object* look = world.CreateObject("LookAt", &car->transform());
    auto* c = car->AddComponent<CarController>();
    c->_myTransform = &car->transform();
    c->_sase = &chassis->transform();
    c->_lookAtTarget = &look->transform();
    c->_limit = 3;
    testing::RunSeconds(world, 2);
    const Vec3 p = car->transform().position();
    // Speed grows by 30 each second, so two seconds drive 60 m, and 0.3 of that is about 18.
    EXPECT_GT(p.z, 15.0f);  // the damped step covers about 0.3 of each frame's drive
    EXPECT_LE(p.x, 3.0f);
    EXPECT_GT(p.x, 2.5f);
    EXPECT_NEAR(c->_speed, 2.0f * 30.0f, 1.0f);
    // At the lane's edge steering outward is weak: the chassis turns only a little right.
    const Vec3 f = chassis->transform().forward();
    EXPECT_GT(f.x, 0.0f);
    EXPECT_GT(f.z, 0.9f);
    testing::RunSeconds(world, 10);
    // Twelve seconds at 30 a second would give 360, so the speed has been held at its top of 180.
    EXPECT_FLOAT_EQ(c->_speed, 180.0f);
}

}  // namespace
}  // namespace sw
