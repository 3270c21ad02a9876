// Trigger pairs: enter, stay every step, exit; for volumes and bodies moved by code, kinematic
// bodies and falling bodies; the body-on-one-side rule, layers, disabling without exits,
// and the order of events within a step.

#include "physics_fixture.h"

namespace sw::testing {
namespace {

// Drives the physics world directly and checks which trigger phases a pair of colliders reports in
// each step. Track moves one side before every step and gathers the phases, and
// ExpectEnterStaysExit then reads that sequence as one complete pass. Other tests call StepPhases
// step by step, or look at triggerEvents(), which holds the events of the latest step and so must
// be read before stepping again.
class TriggerTest : public PhysicsTest {
protected:
    // A body that floats where it is put (gravity off), with a solid sphere.
    std::pair<BodyId, ColliderId> FloatingBall(Vec3 at, float radius = 0.5f) {
        BodyDesc d;
        d.pose.position = at;
        d.useGravity = false;
        const BodyId body = physics.AddBody(d);
        return {body, Attach(body, Sphere(radius))};
    }
    // Runs steps, calling move(step) before each, and returns the pair's phases step by step.
    template <class Move>
    std::vector<Phases> Track(ColliderId a, ColliderId b, int steps, Move move) {
        // Entry i holds the phases of the step that ran right after move(i), so an index in the
        // result can be turned back into a position.
        std::vector<Phases> out;
        for (int i = 0; i < steps; ++i) {
            move(i);
            out.push_back(StepPhases(a, b));
        }
        return out;
    }
    // Checks the per-step phases read: nothing, one enter, stays on every step, one exit, nothing.
    static void ExpectEnterStaysExit(const std::vector<Phases>& steps, int minStays) {
        size_t i = 0;
        while (i < steps.size() && steps[i].empty()) ++i;
        // Guards the index below. A failed ASSERT leaves this helper but not the test that called
        // it.
        ASSERT_LT(i, steps.size()) << "no enter";
        // Compares the whole set of phases, so an Enter that came with a Stay or an Exit in the
        // same step would fail.
        EXPECT_EQ(steps[i], Phases{kEnter}) << "step " << i;
        ++i;
        int stays = 0;
        while (i < steps.size() && steps[i] == Phases{kStay}) ++i, ++stays;
        EXPECT_GE(stays, minStays);
        ASSERT_LT(i, steps.size()) << "no exit";
        EXPECT_EQ(steps[i], Phases{kExit}) << "step " << i;
        // Nothing may follow the exit, which catches a pair that flickers and enters a second
        // time.
        for (++i; i < steps.size(); ++i) EXPECT_TRUE(steps[i].empty()) << "step " << i;
    }
};

TEST_F(TriggerTest, VolumeMovedByPoseOverRestingBodyEntersStaysAndExits) {
    auto [body, ball] = FloatingBall({0, 1, 0});
    const ColliderId volume = Static(Box({1, 1, 1}), {-4, 1, 0}, /*trigger=*/true);
    // 0.1 m per step from x = -4 to x = +4: overlaps while |x| < 1.
    auto steps = Track(volume, ball, 80, [&](int i) {
        physics.SetColliderPose(volume, Pose{{-4 + 0.1f * i, 1, 0}, math::kIdentity});
    });
    // The ball's radius and the box's half width are both 0.5, so positions -0.9 to 0.9 overlap:
    // 19 steps, one Enter and about 18 stays. Asking for 15 allows for rounding at the edges.
    ExpectEnterStaysExit(steps, 15);
    EXPECT_EQ(physics.BodyPose(body).position, Vec3(0, 1, 0));  // triggers never push
}

TEST_F(TriggerTest, KinematicBodyMovedThroughVolumeEntersStaysAndExits) {
    const BodyId mover = Body({-4, 1, 0}, /*kinematic=*/true);
    const ColliderId solid = Attach(mover, Sphere(0.5f));
    const ColliderId volume = Static(Box({1, 1, 1}), {0, 1, 0}, /*trigger=*/true);
    auto steps = Track(solid, volume, 80, [&](int i) {
        // Here the body moves and the volume rests, the reverse of the test above, and the move
        // goes through MoveKinematic instead of a direct pose change.
        physics.MoveKinematic(mover, Pose{{-4 + 0.1f * i, 1, 0}, math::kIdentity});
    });
    ExpectEnterStaysExit(steps, 5);
}

TEST_F(TriggerTest, KinematicPickupTeleportedOverBodyEntersStaysAndExits) {
    Floor();
    BodyDesc player;
    player.pose.position = {0, 1, 0};
    // With rotation frozen the capsule stays upright and cannot tip over while it settles.
    player.freeze = kFreezeRotation;
    const BodyId playerBody = physics.AddBody(player);
    const ColliderId capsule = Attach(playerBody, Capsule(0.4f, 2), {0, 0, 0});
    const BodyId pickup = Body({3, 1, 0}, /*kinematic=*/true);
    const ColliderId pickupVolume = Attach(pickup, Sphere(0.3f), {}, /*trigger=*/true);
    Steps(20);  // let the player settle on the floor
    auto steps = Track(pickupVolume, capsule, 60, [&](int i) {
        // Sets the pose outright each step, from x = 3 to -2.9. The radii add up to 0.4 + 0.3 =
        // 0.7, so the pickup starts and ends well clear of the player, and the sequence contains
        // both an Enter and an Exit.
        physics.SetBodyPose(pickup, Pose{{3 - 0.1f * i, 1, 0}, math::kIdentity});
    });
    ExpectEnterStaysExit(steps, 5);
}

TEST_F(TriggerTest, FallingBodyPassesThroughVolume) {
    const BodyId body = Body({0, 5, 0});
    const ColliderId ball = Attach(body, Sphere(0.25f));
    const ColliderId slab = Static(Box({4, 0.5f, 4}), {0, 0, 0}, /*trigger=*/true);
    // The move does nothing because gravity does the work.
    auto steps = Track(ball, slab, 100, [](int) {});
    // The ball overlaps the slab while its centre is between y = 0.5 and -0.5. It crosses that 1 m
    // at speed in few steps, so just one Stay is required.
    ExpectEnterStaysExit(steps, 1);
    // Ending below the slab shows that the trigger did not hold the ball up.
    EXPECT_LT(physics.BodyPose(body).position.y, -2.0f);
}

TEST_F(TriggerTest, PairsWithoutABodyRaiseNothing) {
    const ColliderId wall = Static(Box({1, 3, 1}), {0, 0, 0});
    const ColliderId otherVolume = Static(Sphere(1), {0, 0, 0}, /*trigger=*/true);
    const ColliderId volume = Static(Box({1, 1, 1}), {-3, 0, 0}, /*trigger=*/true);
    for (int i = 0; i < 60; ++i) {
        // The moving volume passes from x = -3 to 2.9 through both a solid and another trigger.
        // None of the three has a body, so no pair among them may report.
        physics.SetColliderPose(volume, Pose{{-3 + 0.1f * i, 0, 0}, math::kIdentity});
        physics.Step(0.02f);
        // Looks at the complete event list and not at one pair, so it also covers the wall and the
        // trigger that overlap at the origin from the start.
        EXPECT_TRUE(physics.triggerEvents().empty()) << "step " << i;
    }
    (void)wall;
    (void)otherVolume;
}

TEST_F(TriggerTest, LayersThatDoNotCollideRaiseNothingUntilAllowed) {
    const int pickups = physics.layers().Find("AmmoPoint");
    auto [body, ball] = FloatingBall({0, 0, 0});
    const ColliderId volume = Static(Sphere(1), {0, 0, 0}, /*trigger=*/true, pickups);
    // The ball was attached with the default layer, 0, so this switches off exactly its pairing
    // with the volume. Both already overlap, so the layer rule alone keeps the next steps silent.
    physics.SetLayersCollide(0, pickups, false);
    EXPECT_TRUE(StepPhases(ball, volume).empty());
    EXPECT_TRUE(StepPhases(ball, volume).empty());
    physics.SetLayersCollide(0, pickups, true);
    // Allowing the layers during an overlap counts as a fresh entry, though nothing has moved.
    EXPECT_EQ(StepPhases(ball, volume), Phases{kEnter});
    EXPECT_EQ(StepPhases(ball, volume), Phases{kStay});
    physics.SetLayersCollide(0, pickups, false);
    // Forbidding the layers again does report an Exit, unlike disabling a collider, which ends the
    // pair silently.
    EXPECT_EQ(StepPhases(ball, volume), Phases{kExit});
    (void)body;
}

TEST_F(TriggerTest, DisablingEndsThePairWithoutExitAndEnablingInsideEntersAgain) {
    auto [body, ball] = FloatingBall({0, 0, 0});
    const ColliderId volume = Static(Box({2, 2, 2}), {0, 0, 0}, /*trigger=*/true);
    EXPECT_EQ(StepPhases(ball, volume), Phases{kEnter});
    // Either side may be the one switched off.
    for (ColliderId side : {volume, ball}) {
        physics.SetColliderEnabled(side, false);
        EXPECT_TRUE(StepPhases(ball, volume).empty());
        // A second silent step shows that the exit is not merely delayed.
        EXPECT_TRUE(StepPhases(ball, volume).empty());
        physics.SetColliderEnabled(side, true);
        // Disabling dropped the pair's history, so coming back inside is an Enter and not a Stay.
        EXPECT_EQ(StepPhases(ball, volume), Phases{kEnter});
        EXPECT_EQ(StepPhases(ball, volume), Phases{kStay});
    }
    (void)body;
}

TEST_F(TriggerTest, RemovingAColliderRaisesNoExit) {
    auto [body, ball] = FloatingBall({0, 0, 0});
    const ColliderId volume = Static(Box({2, 2, 2}), {0, 0, 0}, /*trigger=*/true);
    // Two steps establish the pair, so there is a contact that could wrongly produce an Exit on
    // removal.
    Steps(2);
    physics.RemoveCollider(volume);
    physics.Step(0.02f);
    EXPECT_TRUE(physics.triggerEvents().empty());
    // The removed handle must no longer be recognised.
    EXPECT_FALSE(physics.Contains(volume));
    (void)body;
    (void)ball;
}

TEST_F(TriggerTest, MovingFromOneVolumeIntoTheNextReportsTheExitFirst) {
    const BodyId body = Body({-1, 0, 0}, /*kinematic=*/true);
    const ColliderId ball = Attach(body, Sphere(0.2f));
    const ColliderId left = Static(Box({1, 1, 1}), {-1, 0, 0}, true);
    const ColliderId right = Static(Box({1, 1, 1}), {1, 0, 0}, true);
    Steps(2);
    // Jumps straight from the left box (-1.5 to -0.5) into the right one (0.5 to 1.5), so the exit
    // and the entry fall in the same step and their order can be seen.
    physics.SetBodyPose(body, Pose{{1, 0, 0}, math::kIdentity});
    physics.Step(0.02f);
    const auto& events = physics.triggerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, kExit);
    // Which side of the event is the volume depends on handle order, so both are tried.
    EXPECT_TRUE(events[0].a == left || events[0].b == left);
    EXPECT_EQ(events[1].phase, kEnter);
    EXPECT_TRUE(events[1].a == right || events[1].b == right);
    (void)ball;
}

TEST_F(TriggerTest, EventsCarryBothCollidersDataInHandleOrder) {
    const BodyId body = physics.AddBody(BodyDesc{.pose = {}, .useGravity = false});
    const ColliderId ball = Attach(body, Sphere(0.5f), {}, false, 0, /*data=*/11);
    const ColliderId volume = Static(Sphere(1), {0, 0, 0}, true, 0, /*data=*/22);
    physics.Step(0.02f);
    ASSERT_EQ(physics.triggerEvents().size(), 1u);
    const TriggerEvent& e = physics.triggerEvents()[0];
    EXPECT_LT(e.a.value, e.b.value);
    // The lower handle is a, whichever collider that is. The data must follow its own collider, so
    // the side is looked up before the value is compared.
    EXPECT_EQ(e.a == ball ? e.aData : e.bData, 11u);
    EXPECT_EQ(e.a == volume ? e.aData : e.bData, 22u);
}

TEST_F(TriggerTest, EachChildOfABodyIsItsOwnPairAndKeepsItsLayer) {
    const int helpers = Layer("Collider");
    const int volumes = Layer("Marble");
    physics.SetLayersCollide(helpers, volumes, false);
    const BodyId body = physics.AddBody(BodyDesc{.pose = {}, .useGravity = false});
    const ColliderId left = Attach(body, Sphere(0.5f), {-2, 0, 0});
    const ColliderId right = Attach(body, Sphere(0.5f), {2, 0, 0}, false, helpers);
    const ColliderId volumeLeft = Static(Sphere(0.6f), {-2, 0, 0}, true, volumes);
    const ColliderId volumeRight = Static(Sphere(0.6f), {2, 0, 0}, true, volumes);
    // Steps once and then queries several pairs with PhasesOf. StepPhases would step again for
    // each pair and turn the Enter into a Stay.
    physics.Step(0.02f);
    EXPECT_EQ(PhasesOf(left, volumeLeft), Phases{kEnter});
    EXPECT_TRUE(PhasesOf(right, volumeRight).empty());  // layers do not collide
    EXPECT_TRUE(PhasesOf(left, volumeRight).empty());   // not touching
    // The total confirms that no further pair, beyond the three looked up, raised an event.
    EXPECT_EQ(physics.triggerEvents().size(), 1u);
}

TEST_F(TriggerTest, TriggerAttachedToABodyFollowsItAndMeetsLevelGeometry) {
    const ColliderId floor = Floor();
    const BodyId body = Body({0, 3, 0});
    Attach(body, Sphere(0.25f));
    // The feet reach 0.2 + 0.3 = 0.5 below the body's centre and the solid sphere just 0.25, so
    // the trigger meets the floor first and still overlaps it once the body rests.
    const ColliderId feet = Attach(body, Sphere(0.3f), {0, -0.2f, 0}, /*trigger=*/true);
    bool entered = false;
    // Ends on the step that enters, so the next StepPhases call is the one directly after it and
    // must report Stay.
    for (int i = 0; i < 100 && !entered; ++i) entered = StepPhases(feet, floor) == Phases{kEnter};
    EXPECT_TRUE(entered);
    EXPECT_EQ(StepPhases(feet, floor), Phases{kStay});
}

TEST_F(TriggerTest, SwitchingTheTriggerFlagWhileOverlappingEntersAndExits) {
    const ColliderId block = Static(Box({2, 2, 2}), {0, 0, 0});
    const BodyId body = Body({0.5f, 0, 0}, /*kinematic=*/true);
    const ColliderId probe = Attach(body, Sphere(0.5f));
    EXPECT_TRUE(StepPhases(probe, block).empty());  // two solids: no trigger pair
    // Nothing moves from here on; the flag alone turns the overlapping solids into a trigger pair,
    // and the next step reports Enter.
    ASSERT_EQ(physics.SetTrigger(probe, true), PhysicsStatus::Ok);
    EXPECT_EQ(StepPhases(probe, block), Phases{kEnter});
    EXPECT_EQ(StepPhases(probe, block), Phases{kStay});
    ASSERT_EQ(physics.SetTrigger(probe, false), PhysicsStatus::Ok);
    // Clearing the flag ends the pair with an Exit, in contrast to disabling or removing a
    // collider.
    EXPECT_EQ(StepPhases(probe, block), Phases{kExit});
}

TEST_F(TriggerTest, RestingBodyInsideAVolumeStaysEveryStepAfterFallingAsleep) {
    Floor();
    const BodyId body = Body({0, 0.5f, 0});
    const ColliderId box = Attach(body, Box({1, 1, 1}));
    const ColliderId volume = Static(Box({3, 3, 3}), {0, 1, 0}, true);
    EXPECT_EQ(StepPhases(box, volume), Phases{kEnter});
    // The run is long enough for the box to come to rest and fall asleep. Sleeping must not
    // silence the pair, so a single step without a Stay fails, and ASSERT stops at the first one.
    for (int i = 0; i < 250; ++i) ASSERT_EQ(StepPhases(box, volume), Phases{kStay}) << "step " << i;
}

}  // namespace
}  // namespace sw::testing
