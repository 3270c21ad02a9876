// The player's target choice on a small level: enemies, zombies and breakables placed at
// ground distances from the player, the lists rebuilt from the level's rosters within the
// stage's see ranges, and the one target the rules choose (an enemy beats an equidistant
// standing zombie, a biting zombie loses, covered enemies only without zombies, the downed-
// zombie rules, an inactive first breakable, melee at exactly 2 m).

#include <gtest/gtest.h>

#include <optional>

#include "characters/enemy_controller.h"
#include "characters/zombie_controller.h"
#include "game/player/player_fixture.h"
#include "level/level_manager.h"
#include "level/stage.h"
#include "world/breakable_on_the_way_controller.h"

namespace sw {
namespace {

using testing::PlayerLevel;

// Builds a one-stage level with see ranges of 15 for enemies and 8 for zombies, places characters
// and crates along the z axis, and checks which of them the player picks. The helpers append to
// the rosters held by gpm, not to the player's own lists. Choose then runs CalculateDistance,
// which refills the player's lists from those rosters, followed by CheckCloserEnemy, which picks
// from them. Target reads the outcome back as one pointer. Some tests call a single step directly
// to see it work on lists that the other step has not refreshed.
struct TargetLevel : PlayerLevel {
    TargetLevel() : PlayerLevel({}) {
        auto* lm = world->CreateObject("Level")->AddComponent<LevelManager>();
        lm->stages.resize(1);
        lm->stages[0].enemyTargetSeeRange = 15;
        lm->stages[0].zombieTargetSeeRange = 8;
        gpm->_levelManager = lm;
    }

    // ownTargetDistance is not the distance to the player, which follows from z; it is written
    // into the zombie's own _targetDistance, which the rules consult as well.
    ZombieController* Zombie(float z, ZombieState state, float ownTargetDistance = 0) {
        Object* o = world->CreateObject("Zombie");
        o->transform().SetPosition(Vec3{0, 0, z});
        auto* c = o->AddComponent<ZombieController>();
        c->_zombieState = state;
        c->_targetDistance = ownTargetDistance;
        gpm->_allZombies.emplace_back(c);
        return c;
    }
    EnemyController* Enemy(float z, EnemyState state = EnemyState::Idle, float y = 0) {
        Object* o = world->CreateObject("Enemy");
        o->transform().SetPosition(Vec3{0, y, z});
        auto* c = o->AddComponent<EnemyController>();
        c->_enemyState = state;
        gpm->_allEnemies.emplace_back(c);
        return c;
    }
    // The crate enters the roster whether active or not, so an inactive one has to be dealt with
    // by the code under test.
    BreakableOnTheWayController* Breakable(float z, bool active = true) {
        Object* o = world->CreateObject("Crate");
        o->transform().SetPosition(Vec3{0, 0, z});
        auto* c = o->AddComponent<BreakableOnTheWayController>();
        gpm->_allBreakableOnTheWayObjects.emplace_back(c);
        o->SetActive(active);
        return c;
    }
    // The order matters: CheckCloserEnemy works on the player's lists, so without
    // CalculateDistance first it would choose from lists that miss characters just placed.
    void Choose() {
        player->CalculateDistance();
        player->CheckCloserEnemy();
    }
    // Reports the first reference that is set, in the order enemy, zombie, breakable. If two were
    // set at once the later one would stay hidden, so a test that cares checks the other reference
    // itself.
    const Component* Target() const {
        if (player->_enemyController) return player->_enemyController.get();
        if (player->_zombieController) return player->_zombieController.get();
        if (player->_breakableOnTheWayController) return player->_breakableOnTheWayController.get();
        return nullptr;
    }
};

TEST(PlayerTargetChoice, TheRulesChooseOneTarget) {
    enum class Want { Enemy, Zombie, SecondZombie, None };
    struct Case {
        const char* what;
        // An empty distance means that no such character is placed; its state column is then
        // ignored.
        std::optional<float> enemy;  // ground distance
        EnemyState enemyState;
        std::optional<float> zombie;
        ZombieState zombieState;
        // A standing zombie 3 m from the player keeps its place with 5 here, but gives way to the
        // downed one at 6 m with 11, although its distance to the player is the same.
        float zombieOwnDistance;  // the zombie's distance to its own target
        std::optional<float> downed;
        Want want;
    } cases[] = {
        {"an enemy beats an equidistant standing zombie", 5, EnemyState::Idle, 5, ZombieState::Following, 0, {}, Want::Enemy},
        {"a nearer standing zombie beats the enemy", 6, EnemyState::Idle, 3, ZombieState::Following, 0, {}, Want::Zombie},
        {"a nearer zombie biting loses to the enemy", 6, EnemyState::Idle, 3, ZombieState::Attack, 0, {}, Want::Enemy},
        {"a covered enemy is passed over while a zombie is in range", 3, EnemyState::Covered, 7, ZombieState::Following, 0, {}, Want::Zombie},
        {"a covered enemy is passed over even for a downed zombie", 3, EnemyState::Covered, 7, ZombieState::Down, 0, {}, Want::Zombie},
        {"a covered enemy is chosen with no zombie in range", 3, EnemyState::Covered, 9, ZombieState::Following, 0, {}, Want::Enemy},
        {"a standing zombie past the shoot range gives way to a downed one", {}, EnemyState::Idle, 3, ZombieState::Following, 11, 6, Want::SecondZombie},
        {"a standing zombie within the shoot range stays the target", {}, EnemyState::Idle, 3, ZombieState::Following, 5, 6, Want::Zombie},
        {"a lone downed zombie is chosen", {}, EnemyState::Idle, {}, ZombieState::Following, 0, 6, Want::SecondZombie},
        {"an enemy past the see range is not seen", 16, EnemyState::Idle, {}, ZombieState::Following, 0, {}, Want::None},
    };
    // The see ranges decide several rows. With a covered enemy at 3, a zombie at 7 is within its
    // range of 8 and wins, while one at 9 is out of range and leaves the enemy as the target. An
    // enemy at 16 is past 15, so nothing is chosen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each row keeps rosters and the earlier target from leaking into the next
        // case.
        TargetLevel level;
        EnemyController* enemy = c.enemy ? level.Enemy(*c.enemy, c.enemyState) : nullptr;
        ZombieController* zombie = c.zombie ? level.Zombie(*c.zombie, c.zombieState, c.zombieOwnDistance) : nullptr;
        ZombieController* downed = c.downed ? level.Zombie(*c.downed, ZombieState::Down) : nullptr;
        level.Choose();
        // The cast gives the conditional a common type, since an enemy pointer and a zombie
        // pointer do not convert to each other.
        const Component* want = c.want == Want::Enemy ? static_cast<const Component*>(enemy)
                                : c.want == Want::Zombie ? zombie
                                : c.want == Want::SecondZombie ? downed
                                                              : nullptr;
        EXPECT_EQ(level.Target(), want);
        EXPECT_EQ(level.player->_targeted, want != nullptr);
        // The transform is compared only when a target is wanted, because want is null in the last
        // row.
        if (want) EXPECT_EQ(level.player->_targetTransform.get(), &want->transform());
    }
}

TEST(PlayerTargetChoice, TheAimingHeightFollowsTheKindOfTarget) {
    TargetLevel level;
    ZombieController* zombie = level.Zombie(4, ZombieState::Following);
    // The aim height for a zombie is checked with a collider whose centre is at 0.9, so the
    // capsule has to be attached before Choose runs.
    auto* capsule = zombie->object().AddComponent<CapsuleCollider>();
    capsule->center = Vec3{0, 0.9f, 0};
    zombie->_collider = capsule;
    level.Choose();
    EXPECT_FLOAT_EQ(level.player->_accuricyYPos, 1.1f);
    EXPECT_FLOAT_EQ(level.player->_targetDistance, 4);
    // With the zombie gone from the roster, the second Choose must both pick the crate and clear
    // the old zombie reference, or Target would still report the zombie.
    RemoveFrom(level.gpm->_allZombies, zombie);
    level.Breakable(5);
    level.Choose();
    EXPECT_NE(level.player->_breakableOnTheWayController.get(), nullptr);
    EXPECT_FLOAT_EQ(level.player->_accuricyYPos, 0.8f);
    EXPECT_EQ(level.player->_zombieController.get(), nullptr);
}

TEST(PlayerTargetChoice, AnInactiveFirstBreakableYieldsNoBreakableTarget) {
    TargetLevel level;
    BreakableOnTheWayController* first = level.Breakable(3);
    BreakableOnTheWayController* second = level.Breakable(4);
    // The player's list is filled by hand and CheckCloserEnemy is called alone, since a rebuild
    // would drop the inactive crate before the choice could meet it. The active second crate is
    // not taken in its place.
    level.player->_breakableOnTheWayObjects = {first, second};
    first->object().SetActive(false);
    level.player->CheckCloserEnemy();
    EXPECT_FALSE(level.player->_targeted);
    EXPECT_EQ(level.player->_breakableOnTheWayController.get(), nullptr);

    // The rebuild drops the inactive entry from the level's list and goes on with the next.
    level.Choose();
    ASSERT_EQ(level.gpm->_allBreakableOnTheWayObjects.size(), 1u);
    EXPECT_EQ(level.gpm->_allBreakableOnTheWayObjects[0].get(), second);
    EXPECT_EQ(level.player->_breakableOnTheWayController.get(), second);
}

TEST(PlayerTargetChoice, AnEnemyAtExactlyTwoMetresStartsAMeleeAttack) {
    struct Case {
        float distance;
        float height;  // ground distance ignores it
        bool locked;
        bool melee;
    } cases[] = {{2.0f, 0, false, true}, {2.0f, 3, false, true}, {2.01f, 0, false, false}, {1.0f, 0, true, false}};
    // The row with height 3 has a straight-line distance of about 3.6 m but a ground distance of 2
    // m, and still strikes. At 2.01 m there is no strike, and the lock prevents one even at 1 m.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.distance) + (c.locked ? " locked" : ""));
        TargetLevel level;
        level.Enemy(c.distance, EnemyState::Idle, c.height);
        level.player->_meleeLock = c.locked;
        // Starting in cover makes the change visible: a strike has to clear the flag, and a mere
        // target has to leave it set.
        level.player->_covered = true;
        level.Choose();
        EXPECT_TRUE(level.player->_targeted);
        EXPECT_EQ(level.player->_melee, c.melee);
        EXPECT_EQ(level.player->_shootLock, c.melee);
        EXPECT_EQ(level.player->_covered, !c.melee);  // the strike leaves cover
    }
}

TEST(PlayerTargetChoice, PastTheLastStageTheListsAreLeftAsTheyAre) {
    TargetLevel level;
    ZombieController* zombie = level.Zombie(4, ZombieState::Following);
    level.Choose();
    ASSERT_EQ(level.player->_zombies.size(), 1u);
    // Index 1 is one past the single stage, so there are no see ranges to read. The roster is
    // emptied next; a rebuild would therefore give a size of 0 instead of the 1 expected.
    level.gpm->_levelManager->stageIndex = 1;
    RemoveFrom(level.gpm->_allZombies, zombie);
    level.player->CalculateDistance();
    EXPECT_EQ(level.player->_zombies.size(), 1u);
}

}  // namespace
}  // namespace sw
