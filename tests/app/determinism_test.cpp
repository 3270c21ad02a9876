// One seed and one input stream give one run: two headless runs of the same scene end
// with bit-identical poses and random draws.

#include <gtest/gtest.h>

#include <cstring>

#include "app/game_app.h"
#include "platform/app/headless_runner.h"
#include "platform/scene/world.h"

namespace sw {
namespace {

// Mixes every pose in the world and the next random draw into one number.
uint64_t Fingerprint(World& w) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (Object* root : w.Roots()) {
        std::vector<Transform*> stack{&root->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            Vec3 p = t->position();
            Quat q = t->rotation();
            mix(&p, sizeof p);
            mix(&q, sizeof q);
            for (Transform* c : t->children()) stack.push_back(c);
        }
    }
    uint64_t r = w.random().Next();
    mix(&r, sizeof r);
    return h;
}

uint64_t RunDemo(uint64_t seed) {
    AppOptions options;
    options.seed = seed;
    options.headless = true;
    options.assetsDir = STORMWALK_ASSETS_DIR;
    options.dataDir = ::testing::TempDir() + "/sw-determinism";
    auto world = GameApp::BuildWorld(options);
    world->LoadSceneNow("Demo");
    HeadlessRun run;
    run.frames = 600;
    // Time scale changes and random draws mid-run, as slow motion and the game would do.
    run.afterFrame = [](World& w) {
        if (w.clock().frameCount() % 97 == 0) w.clock().SetTimeScale(w.random().Range(0.0f, 1.0f));
    };
    HeadlessRunner::Run(*world, run);
    return Fingerprint(*world);
}

TEST(DeterminismTest, SameSeedGivesIdenticalRunsAndAnotherSeedDoesNot) {
    const uint64_t a = RunDemo(5);
    EXPECT_EQ(a, RunDemo(5));
    EXPECT_NE(a, RunDemo(6));
}

}  // namespace
}  // namespace sw
