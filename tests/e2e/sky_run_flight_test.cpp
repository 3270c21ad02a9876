// The autopilot flies level 12's UFO column as a player watching the screen would: over five
// seeds it wins the level, and the column's UFOs drop out at multiplier targets of their own
// (not all at one), before the catch wall.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "e2e_run.h"
#include "minigame/ufo_collision_checker.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace sw::e2e {
namespace {

// The target (tagged "Breakable") whose box is nearest to p.
const Object* NearestTarget(World& world, const Vec3& p) {
    const Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Object* o : world.ObjectsWithTag("Breakable")) {
        if (!o->GetComponent<BoxCollider>()) continue;
        const Vec3 c = o->transform().position();
        const Vec3 h = o->GetComponent<BoxCollider>()->size * 0.5f;
        const Vec3 out = glm::max(glm::abs(p - c) - h, Vec3{0});
        const float d = math::Length(out);
        if (d < bestDistance) best = o, bestDistance = d;
    }
    return best;
}

TEST(SkyRunFlight, TheAutopilotWinsOverFiveSeedsDroppingEachUfoAtATargetOfItsOwn) {
    const std::vector<int> order = LevelOrder();
    const auto at = std::find(order.begin(), order.end(), 12);
    ASSERT_NE(at, order.end()) << "level 12 is not in the level order";
    const int index = static_cast<int>(at - order.begin()) + 1;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameRun run("skyrun" + std::to_string(seed), OneLevel(index), seed);
        std::set<const Object*> struck;
        // Each UFO's target is the one nearest it in the frame it strikes.
        std::set<const UFOCollisionChecker*> seen;
        run.OnFrame([&](World& w) {
            for (auto* ufo : w.FindObjectsOfType<UFOCollisionChecker>())
                if (ufo->struck() && seen.insert(ufo).second) struck.insert(NearestTarget(w, ufo->transform().position()));
        });
        run.RunUntilDone(200 * 60);
        EXPECT_EQ(run.session().exitCode(), 0) << run.lines();
        EXPECT_EQ(run.lines().rfind("level " + std::to_string(index) + " won in ", 0), 0u) << run.lines();
        EXPECT_GE(struck.size(), 4u) << "the UFOs went into too few targets";
        for (const Object* t : struck) {
            ASSERT_NE(t, nullptr);
            EXPECT_NE(t->name(), "CatchWall");
        }
    }
}

}  // namespace
}  // namespace sw::e2e
