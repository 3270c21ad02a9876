// Trigger contacts in tiny worlds: enter, stay every step and exit reach every component
// (enabled or not) of the collider's object and, when different, of its body's object;
// inactive objects get nothing; deactivating or disabling sends no exit and an entry follows
// when activated again inside; volumes and kinematic bodies moved by their transforms raise
// contacts; handlers may deactivate objects while contacts are being delivered; the world's
// layer table decides which layers meet.

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_backends.h"
#include "support/world_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sw {
namespace {

// Each test gets its own world from the fixture, changes a transform, an active flag or an enabled
// flag, steps the world with Frames, then reads the strings that Recorder components gathered.
// Walker makes the bodies and Volume the triggers without one; a few tests build their objects by
// hand where they need kinematic bodies or child volumes. Logs grow from frame to frame, so a test
// that looks at a later phase clears them once the contact is set up.
constexpr double kStep = 0.02;  // one physics step per frame

// Writes "Enter Other", "Stay Other", "Exit Other" for each contact it receives.
class Recorder : public Component {
public:
    // In order of delivery. The name is that of the other collider's own object, so a hit by a
    // child volume reads "Enter Contact" and not "Enter Zombie".
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& other) override { log.push_back("Enter " + other.object().name()); }
    void OnTriggerStay(Collider& other) override { log.push_back("Stay " + other.object().name()); }
    void OnTriggerExit(Collider& other) override { log.push_back("Exit " + other.object().name()); }
    int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
    // Gives an empty string for an empty log, so that a comparison fails cleanly; back() on an
    // empty vector is undefined.
    std::string Last() const { return log.empty() ? "" : log.back(); }
};

// Deactivates its own object on its first contact (a pickup collected).
class CollectOnEnter : public Component {
public:
    // Runs inside the delivery of contacts, so the object goes inactive while other contacts of
    // the same step may still be waiting.
    void OnTriggerEnter(Collider&) override { object().SetActive(false); }
};

class TriggerDispatchTest : public ::testing::Test {
protected:
    // Tests look the layers up by these names, and objects that set no layer keep the one new
    // objects start with.
    TriggerDispatchTest() {
        // Ghosts pass through the walls' volumes; every other pair meets.
        world.SetLayers(LayerTable{.names = {"Default", "Ghost", "Wall"}, .ignoredPairs = {{"Ghost", "Wall"}}});
        testing::InstallBulletPhysics(world);
    }

    // A dynamic body without gravity: moved only by its transform.
    Object* Walker(const std::string& name, Vec3 at) {
        // The object is placed before it gets its body and collider, so neither is ever added at
        // the origin and then moved.
        Object* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<Rigidbody>();
        // The sweep test runs 80 frames of 0.02 s, 1.6 s in all, in which a falling body would
        // leave its place.
        rb->useGravity = false;
        o->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        return o;
    }
    // A trigger sphere without a body.
    Object* Volume(const std::string& name, Vec3 at, float radius = 1) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<SphereCollider>();
        s->radius = radius;
        s->isTrigger = true;
        return o;
    }
    // One frame is one physics step, so the counts in the tests are exact: with an overlap from
    // the start, Frames(2) gives one Enter and one Stay.
    void Frames(int n) { testing::RunFrames(world, n, kStep); }

    World world;
};

TEST_F(TriggerDispatchTest, ContactsReachTheCollidersObjectAndItsBodysObject) {
    // A body with a solid capsule and a contact volume on a child object, as characters have.
    Object* zombie = world.CreateObject("Zombie");
    zombie->AddComponent<Rigidbody>()->isKinematic = true;
    zombie->AddComponent<CapsuleCollider>();
    auto* zombieLog = zombie->AddComponent<Recorder>();
    Object* contact = world.CreateObject("Contact", &zombie->transform());
    // At the player's height, so only the distance along x decides whether the two touch.
    contact->transform().SetLocalPosition({0, 1, 0});
    auto* sphere = contact->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1.5f;
    auto* contactLog = contact->AddComponent<Recorder>();

    Object* player = Walker("Player", {5, 1, 0});
    auto* playerLog = player->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(playerLog->log.empty());
    // The contact object has no body of its own; the collider finds the one on its parent.
    EXPECT_EQ(sphere->attachedRigidbody(), zombie->GetComponent<Rigidbody>());

    // The player's box reaches 0.25 towards the zombie, to x = 1.25, which is inside the sphere's
    // radius of 1.5.
    player->transform().SetPosition({1.5f, 1, 0});  // into the contact volume, clear of the capsule
    Frames(1);
    EXPECT_EQ(contactLog->log, std::vector<std::string>{"Enter Player"});
    // Comparing the whole log also shows that the body's own capsule and its child volume send
    // each other nothing, though the sphere covers the body's origin.
    EXPECT_EQ(zombieLog->log, std::vector<std::string>{"Enter Player"});
    EXPECT_EQ(playerLog->log, std::vector<std::string>{"Enter Contact"});
    Frames(3);
    // The frame of the entry gave no Stay, so three more frames give exactly three.
    EXPECT_EQ(contactLog->Count("Stay Player"), 3);
    EXPECT_EQ(zombieLog->Count("Stay Player"), 3);
    EXPECT_EQ(playerLog->Count("Stay Contact"), 3);

    player->transform().SetPosition({5, 1, 0});
    Frames(1);
    // Only the last entry is compared, because the Enter and the Stays are still in the log.
    EXPECT_EQ(contactLog->Last(), "Exit Player");
    EXPECT_EQ(zombieLog->Last(), "Exit Player");
    EXPECT_EQ(playerLog->Last(), "Exit Contact");
}

TEST_F(TriggerDispatchTest, DisabledComponentsStillReceiveContacts) {
    Object* player = Walker("Player", {0, 0, 0});
    auto* log = player->AddComponent<Recorder>();
    log->SetEnabled(false);
    Volume("Pickup", {0, 0, 0});
    Frames(2);
    // The extra parentheses keep the comma between the two strings from splitting the macro's
    // arguments.
    EXPECT_EQ(log->log, (std::vector<std::string>{"Enter Pickup", "Stay Pickup"}));
}

TEST_F(TriggerDispatchTest, DeactivatingEitherSideSendsNoExitAndReactivatingInsideEnters) {
    Object* player = Walker("Player", {0, 0, 0});
    auto* playerLog = player->AddComponent<Recorder>();
    Object* crouch = Volume("Crouch", {0, 0, 0});
    auto* volumeLog = crouch->AddComponent<Recorder>();
    // The contact must be under way before a side is switched off, or there would be no exit to
    // miss.
    Frames(2);
    // The second pass relies on the first having ended with the contact entered again.
    for (Object* side : {crouch, player}) {
        SCOPED_TRACE(side->name());
        playerLog->log.clear();
        volumeLog->log.clear();
        side->SetActive(false);
        Frames(3);
        EXPECT_TRUE(playerLog->log.empty());  // no exit, no stay
        EXPECT_TRUE(volumeLog->log.empty());
        side->SetActive(true);
        // A single frame, so the log holds the Enter alone; a second would add a Stay.
        Frames(1);
        EXPECT_EQ(playerLog->log, std::vector<std::string>{"Enter Crouch"});
        EXPECT_EQ(volumeLog->log, std::vector<std::string>{"Enter Player"});
    }
}

TEST_F(TriggerDispatchTest, DisablingAColliderSendsNoExitAndEnablingInsideEnters) {
    Object* player = Walker("Player", {0, 0, 0});
    auto* playerLog = player->AddComponent<Recorder>();
    Object* volume = Volume("Cam", {0, 0, 0});
    Frames(2);
    playerLog->log.clear();
    // The object stays active and only the collider is switched off. Unlike a disabled Recorder,
    // which still hears contacts, a disabled collider takes no part in them.
    volume->GetComponent<SphereCollider>()->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(playerLog->log.empty());
    volume->GetComponent<SphereCollider>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(playerLog->log, std::vector<std::string>{"Enter Cam"});
}

TEST_F(TriggerDispatchTest, VolumeMovedByItsTransformSweepsOverARestingBody) {
    Object* player = Walker("Player", {0, 0, 0});
    auto* log = player->AddComponent<Recorder>();
    Object* volume = Volume("Kill", {-4, 0, 0}, 0.5f);
    for (int i = 0; i < 80; ++i) {
        // Runs from x = -4 to 3.9 in steps of 0.1. The shapes overlap within 0.5 + 0.25 = 0.75 of
        // the centre, about fifteen steps, so the volume cannot jump over the body and five Stays
        // is a loose lower bound.
        volume->transform().SetPosition({-4 + 0.1f * i, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(log->Count("Enter Kill"), 1);
    EXPECT_EQ(log->Count("Exit Kill"), 1);
    EXPECT_GE(log->Count("Stay Kill"), 5);
    // The volume passes through without pushing the dynamic body.
    EXPECT_EQ(player->transform().position(), Vec3(0));
}

TEST_F(TriggerDispatchTest, KinematicPickupMovedByItsTransformMeetsThePlayer) {
    Object* player = Walker("Player", {0, 0, 0});
    auto* playerLog = player->AddComponent<Recorder>();
    Object* coin = world.CreateObject("Coin");
    coin->transform().SetPosition({3, 0, 0});
    coin->AddComponent<Rigidbody>()->isKinematic = true;
    auto* s = coin->AddComponent<SphereCollider>();
    s->isTrigger = true;
    s->radius = 0.25f;
    auto* coinLog = coin->AddComponent<Recorder>();
    // Stops at the first contact, so both logs hold just the Enter. The shapes meet at about x =
    // 0.5, after some 25 steps; the bound of 60 ends the loop if they never do.
    for (int i = 0; i < 60 && playerLog->log.empty(); ++i) {
        coin->transform().SetPosition({3 - 0.1f * i, 0, 0});  // drawn in by a magnet
        Frames(1);
    }
    EXPECT_EQ(playerLog->log, std::vector<std::string>{"Enter Coin"});
    EXPECT_EQ(coinLog->log, std::vector<std::string>{"Enter Player"});
}

TEST_F(TriggerDispatchTest, HandlerDeactivatingItsObjectEndsItsContactsQuietly) {
    Object* player = Walker("Player", {0, 0, 0});
    auto* log = player->AddComponent<Recorder>();
    // All three lie in one place, so their contacts begin in the same step and each handler
    // switches off its object during that delivery.
    for (int i = 0; i < 3; ++i) {
        Object* pickup = Volume("Pickup", {0, 0, 0});
        pickup->AddComponent<CollectOnEnter>();
    }
    // The first frame brings the entries; the other three would show any Stay or Exit that slipped
    // through.
    Frames(4);
    EXPECT_EQ(log->Count("Enter Pickup"), 3);
    EXPECT_EQ(log->Count("Stay Pickup"), 0);
    EXPECT_EQ(log->Count("Exit Pickup"), 0);
}

TEST_F(TriggerDispatchTest, DestroyingAnObjectInsideAVolumeSendsNoExit) {
    Object* player = Walker("Player", {0, 0, 0});
    Object* volume = Volume("Spray", {0, 0, 0});
    // The recorder sits on the side that survives, since the player's components go with it.
    auto* log = volume->AddComponent<Recorder>();
    Frames(2);
    log->log.clear();
    world.Destroy(player);
    Frames(3);
    EXPECT_TRUE(log->log.empty());
}

TEST_F(TriggerDispatchTest, ChildVolumeMovedByAnimationAgainstItsBodyMeetsWhatItReaches) {
    Object* painter = world.CreateObject("Painter");
    painter->AddComponent<Rigidbody>()->isKinematic = true;
    Object* hand = world.CreateObject("Hand", &painter->transform());
    auto* s = hand->AddComponent<SphereCollider>();
    s->isTrigger = true;
    s->radius = 0.25f;
    auto* painterLog = painter->AddComponent<Recorder>();
    Object* wall = world.CreateObject("Colorable");
    wall->transform().SetPosition({2, 0, 0});
    // A solid collider without a body. It meets the hand because the hand belongs to the painter's
    // kinematic body; the next test shows that two colliders without bodies do not meet.
    wall->AddComponent<BoxCollider>();
    Frames(2);
    EXPECT_TRUE(painterLog->log.empty());
    // The body stays still and only the child moves. The hand's reach along x grows from 0.25 to
    // 1.85, and the wall's near face, set by the collider's default size, must lie between the
    // two.
    hand->transform().SetLocalPosition({1.6f, 0, 0});  // the arm reaches out
    Frames(1);
    EXPECT_EQ(painterLog->log, std::vector<std::string>{"Enter Colorable"});  // on the body's object
}

TEST_F(TriggerDispatchTest, VolumesWithoutBodiesDoNotMeetLevelGeometry) {
    Object* wall = world.CreateObject("Wall");
    wall->AddComponent<BoxCollider>()->size = {4, 4, 4};
    // Wholly inside the wall's box, so the missing contact comes from the lack of a body and not
    // from distance.
    Object* volume = Volume("Cam", {0, 0, 0});
    auto* log = volume->AddComponent<Recorder>();
    Frames(3);
    EXPECT_TRUE(log->log.empty());
    (void)wall;
}

TEST_F(TriggerDispatchTest, TheWorldsLayerTableDecidesWhichLayersMeet) {
    Object* gate = Volume("Gate", {0, 0, 0});
    gate->SetLayer(world.layers().NameToLayer("Wall"));
    auto* gateLog = gate->AddComponent<Recorder>();
    // Ghost and player mirror each other at 0.5 from the gate's centre, both inside its radius of
    // 1, so only their layers tell them apart. Their boxes end 0.25 short of the centre and do not
    // touch each other.
    Object* ghost = Walker("Ghost", {0, 0, 0.5f});
    ghost->SetLayer(world.layers().NameToLayer("Ghost"));
    Walker("Player", {0, 0, -0.5f});
    Frames(2);
    EXPECT_EQ(gateLog->Count("Enter Player"), 1);
    EXPECT_EQ(gateLog->Count("Stay Player"), 1);
    EXPECT_EQ(gateLog->Count("Enter Ghost"), 0);
    EXPECT_EQ(gateLog->Count("Stay Ghost"), 0);
}

}  // namespace
}  // namespace sw
