// The autopilot's view of a scene: looking through the kept candidates sees exactly what a
// walk of every active object sees, in the same order, also after the scene changes
// (objects come and go, change parent or tag, sidekicks and kill volumes come and go).

#include <gtest/gtest.h>

#include "app/autopilot/scene_candidates.h"
#include "app/autopilot/scene_view.h"
#include "app/game_app.h"
#include "characters/side_kick_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/world.h"
#include "player/kill_player.h"

namespace sw {
namespace {

std::vector<uint64_t> Ids(const SceneView& v) {
    std::vector<uint64_t> out;
    if (v.hasPlayer) out.push_back(v.playerId);
    for (const SeenCharacter& c : v.characters) out.push_back(c.id * 10 + static_cast<uint64_t>(c.kind));
    for (const SeenHazard& h : v.hazards) out.push_back(h.id * 100);
    return out;
}

class SceneViewTest : public ::testing::Test {
protected:
    SceneViewTest() { RegisterAllTypes(world.types()); }
    Object* Tagged(const char* name, const char* tag, Transform* parent = nullptr) {
        Object* o = world.CreateObject(name, parent);
        o->SetTag(tag);
        return o;
    }
    // Both ways of looking must agree; returns what they saw.
    std::vector<uint64_t> Look() {
        const std::vector<uint64_t> walked = Ids(SceneView::Look(world));
        const std::vector<uint64_t> kept = Ids(SceneView::Look(world, candidates));
        EXPECT_EQ(kept, walked);
        return kept;
    }
    World world;
    SceneCandidates candidates;
};

TEST_F(SceneViewTest, KeptCandidatesSeeWhatTheWalkSeesThroughChanges) {
    Object* late = world.CreateObject("LateRoot");
    Object* zombie = Tagged("Z1", "Zombie");
    Object* enemy = Tagged("E1", "Enemy", &zombie->transform());
    Tagged("Player", "Player");
    Object* hidden = world.CreateObject("Hidden");
    Tagged("Z2", "Zombie", &hidden->transform());
    hidden->SetActive(false);
    const size_t first = Look().size();
    EXPECT_EQ(first, 3u);

    hidden->SetActive(true);  // activity alone: the kept list still answers
    EXPECT_EQ(Look().size(), 4u);
    enemy->transform().SetParent(&late->transform());  // walk order changes
    Look();
    enemy->SetTag("Painter");
    Look();
    Object* ally = world.CreateObject("Ally", &late->transform());
    Object* pit = world.CreateObject("Pit");
    EXPECT_EQ(Look().size(), 4u);
    ally->AddComponent<SideKickController>();  // an untagged sidekick on an object seen before
    EXPECT_EQ(Look().size(), 5u);
    pit->AddComponent<KillPlayer>();
    Look();
    world.Destroy(zombie);
    world.Step(1.0 / 60.0);
    Look();
    world.Destroy(ally->GetComponent<SideKickController>());
    world.Step(1.0 / 60.0);
    Look();
}

}  // namespace
}  // namespace sw
