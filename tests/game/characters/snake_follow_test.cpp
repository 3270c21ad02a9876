// The follower chain on its own: a head moving forward under the keys and the horizontal
// axis, parts sliding after it at the spacing its follow rule settles at, growth at the tail
// while Q is held, W doubling both speeds, and a chain without its head standing still.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "characters/snake_follow.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/template_asset.h"
#include "platform/input/input.h"
#include "platform/input/input_source.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Keys and a horizontal axis the test holds.
class HeldKeys : public InputSource {
public:
    bool q = false, w = false;
    float h = 0;
    void Poll(const PollContext&, InputSample& sample) override {
        if (q) sample.Hold(Key::Q);
        if (w) sample.Hold(Key::W);
        sample.OfferAxes(h, 0);
    }
};

class SnakeFollowTest : public testing::GameWorldFixture<> {
protected:
    SnakeFollowTest() : GameWorldFixture("sw-snake") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        keys = &static_cast<HeldKeys&>(world->GetService<InputService>()->AddSource(std::make_unique<HeldKeys>()));
    }
    // A chain whose head starts at the origin facing +z (the parts stay on the z axis).
    SnakeFollow* Chain(int beginSize, float speed = 2.0f, bool withHead = true) {
        Object* root = world->CreateObject("Snake");
        Object* head = world->CreateObject("Head", &root->transform());
        auto* snake = root->AddComponent<SnakeFollow>();
        if (withHead) snake->bodyParts.emplace_back(&head->transform());
        snake->beginSize = beginSize;
        snake->speed = speed;
        snake->bodyTemplate = AssetRef<TemplateAsset>("Props/SnakePart", world->assets().Load<TemplateAsset>("Props/SnakePart"));
        return snake;
    }
    HeldKeys* keys = nullptr;
};

TEST_F(SnakeFollowTest, PartsSettleAtTheSpacingTheFollowRuleGivesBehindAHeadGoingStraight) {
    SnakeFollow* snake = Chain(5);
    testing::RunFrames(*world, 1);
    ASSERT_EQ(snake->bodyParts.size(), 5u);
    testing::RunSeconds(*world, 8);
    // A part moves t = s·dt·d/minDistance of its gap d (once the part before it moved) a
    // frame; keeping up with the head (s·dt a frame) takes d² = minDistance: 0.5 m, less the
    // head's step of the next frame as the frame ends.
    for (size_t i = 1; i < snake->bodyParts.size(); ++i) {
        const Vec3 a = snake->bodyParts[i - 1]->position(), b = snake->bodyParts[i]->position();
        EXPECT_NEAR(math::Distance(a, b), 0.5f - 2.0f / 60, 0.005f) << "part " << i;
        EXPECT_LT(b.z, a.z);
        EXPECT_NEAR(b.x, 0, 1e-3f);
    }
    EXPECT_NEAR(snake->bodyParts[0]->position().z, 16.0f, 0.2f);
    EXPECT_EQ(snake->bodyParts[1]->parent(), &snake->transform());
}

TEST_F(SnakeFollowTest, TheHorizontalAxisTurnsTheHeadAndThePartsFollowItRound) {
    SnakeFollow* snake = Chain(3);
    keys->h = 1;
    testing::RunSeconds(*world, 1.8);  // 50 degrees a second: a quarter turn
    EXPECT_NEAR(snake->bodyParts[0]->eulerAngles().y, 90.0f, 2.0f);
    EXPECT_GT(snake->bodyParts[0]->position().x, 0.5f);
    EXPECT_GT(snake->bodyParts[2]->eulerAngles().y, 20.0f);
}

TEST_F(SnakeFollowTest, BeginSizeOfOneOrLessAddsNothingAndHoldingQGrowsOneAFrame) {
    for (int size : {-1, 0, 1}) {
        SnakeFollow* snake = Chain(size);
        testing::RunFrames(*world, 1);
        EXPECT_EQ(snake->bodyParts.size(), 1u) << "beginSize " << size;
        world->Destroy(&snake->object());
    }
    SnakeFollow* snake = Chain(2);
    testing::RunFrames(*world, 1);
    ASSERT_EQ(snake->bodyParts.size(), 2u);
    keys->q = true;
    testing::RunFrames(*world, 4);
    EXPECT_EQ(snake->bodyParts.size(), 6u);
    keys->q = false;
    testing::RunFrames(*world, 3);
    EXPECT_EQ(snake->bodyParts.size(), 6u);
    // Each new part starts at the tail it joins.
    EXPECT_EQ(snake->bodyParts.back()->parent(), &snake->transform());
}

TEST_F(SnakeFollowTest, HoldingWDoublesTheHeadsSpeedAndTheFollowersCatchUp) {
    // One frame from the same start, without and with W: the head goes twice as far and the
    // follower closes twice the share of its gap (the gap once the head moved).
    struct Step {
        float head, follower;
        float share() const { return follower / (1 + head); }
    };
    auto step = [&](bool w) {
        SnakeFollow* snake = Chain(2);
        testing::RunFrames(*world, 1);
        snake->bodyParts[1]->SetPosition({0, 0, 9});
        snake->bodyParts[0]->SetPosition({0, 0, 10});
        keys->w = w;
        testing::RunFrames(*world, 1);
        keys->w = false;
        const Step s{snake->bodyParts[0]->position().z - 10, snake->bodyParts[1]->position().z - 9};
        world->Destroy(&snake->object());
        testing::RunFrames(*world, 1);
        return s;
    };
    const Step plain = step(false), fast = step(true);
    ASSERT_GT(plain.head, 0);
    EXPECT_NEAR(fast.head / plain.head, 2.0f, 0.05f);
    // t = s·dt·d/minDistance: twice s, and the larger gap the faster head left.
    EXPECT_NEAR(fast.share() / plain.share(), 2.0f * (1 + fast.head) / (1 + plain.head), 0.01f);
    EXPECT_NEAR(plain.share(), 2.0f / 60 * (1 + plain.head) / 0.25f, 0.002f);
}

TEST_F(SnakeFollowTest, WithoutItsHeadTheChainNeitherMovesNorGrows) {
    SnakeFollow* snake = Chain(4, 2.0f, false);
    keys->q = true;
    testing::RunFrames(*world, 5);
    EXPECT_TRUE(snake->bodyParts.empty());
    EXPECT_EQ(snake->transform().children().size(), 1u);  // the unlisted head only
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

class SnakeSandboxTest : public testing::GameWorldFixture<> {
protected:
    SnakeSandboxTest() : GameWorldFixture("sw-snake-sandbox") {}
};

TEST_F(SnakeSandboxTest, TheSandboxShowsAChainThatFormsBehindItsHead) {
    StartScene("Sandbox");
    auto* snake = world->FindObjectOfType<SnakeFollow>();
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(snake->bodyParts.size(), 10u);
    testing::RunSeconds(*world, 15);
    // The parts settle half a metre apart, less a frame's step.
    const auto& parts = snake->bodyParts;
    for (size_t i = 1; i < parts.size(); ++i)
        EXPECT_NEAR(math::Distance(parts[i - 1]->position(), parts[i]->position()), 0.5f - snake->speed / 60, 0.02f) << "part " << i;
}

}  // namespace
}  // namespace sw
