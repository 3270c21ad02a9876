// The input system in tiny worlds: components read this frame's axes and keys
// in their updates, from a scripted timeline by frame or by time.

#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Records what it reads each frame, as a player controller would.
class Reader : public Component {
public:
    void OnUpdate() override {
        InputService* input = world().GetService<InputService>();
        horizontal.push_back(input->GetAxis("Horizontal"));
        wentDown.push_back(input->KeyWentDown(Key::G));
        held.push_back(input->IsKeyDown(Key::Q));
    }
    std::vector<float> horizontal;
    std::vector<bool> wentDown;
    std::vector<bool> held;
};

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() : input(InputSystem::Install(world)) {
        reader = world.CreateObject("Reader")->AddComponent<Reader>();
    }
    World world;
    InputService& input;
    Reader* reader = nullptr;
};

TEST_F(InputSystemTest, ServiceIsReachableThroughTheWorld) {
    EXPECT_EQ(world.GetService<InputService>(), &input);
    EXPECT_NE(world.GetSystem<InputSystem>(), nullptr);
}

TEST_F(InputSystemTest, UpdatesSeeTheAxesOfTheirOwnFrame) {
    auto& script = input.AddSource(std::make_unique<ScriptedInput>());
    script.SetAxes(ScriptMoment::AtFrame(2), 1.0f, 0.0f).SetAxes(ScriptMoment::AtFrame(4), -0.5f, 0.0f);
    testing::RunFrames(world, 6);
    EXPECT_EQ(reader->horizontal, (std::vector<float>{0, 0, 1, 1, -0.5f, -0.5f}));
}

TEST_F(InputSystemTest, WentDownIsSeenInExactlyOneUpdate) {
    auto& script = input.AddSource(std::make_unique<ScriptedInput>());
    script.Tap(ScriptMoment::AtSeconds(0.5), Key::G)
        .Hold(ScriptMoment::AtSeconds(0.25), Key::Q)
        .Release(ScriptMoment::AtSeconds(0.75), Key::Q);
    testing::RunSeconds(world, 1.0);
    ASSERT_EQ(reader->wentDown.size(), 60u);
    EXPECT_EQ(std::count(reader->wentDown.begin(), reader->wentDown.end(), true), 1);
    EXPECT_TRUE(reader->wentDown[30]);  // frame 30 begins at 0.5 s
    EXPECT_EQ(std::count(reader->held.begin(), reader->held.end(), true), 30);  // 0.25 s to 0.75 s
    EXPECT_TRUE(reader->held[15]);
    EXPECT_FALSE(reader->held[45]);
}

TEST_F(InputSystemTest, PumpRunsBeforeEachPoll) {
    int pumps = 0;
    world.GetSystem<InputSystem>()->SetPump([&] {
        ++pumps;
        input.keyboard().SetKey(Key::D, pumps >= 2);  // a device event arriving before frame 2's poll
    });
    testing::RunFrames(world, 3);
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(reader->horizontal, (std::vector<float>{0, 1, 1}));
}

}  // namespace
}  // namespace sw
