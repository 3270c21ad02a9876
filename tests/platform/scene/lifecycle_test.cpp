// The lifecycle rules every component relies on: when created, enabled, started and
// disabled run, what deactivation stops, and what destruction leaves behind.

#include <gtest/gtest.h>

#include "platform/scene/component_registry.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Follows component lifecycles through Probe, which writes its hook calls as "label:what" into the
// list g_events points at, so order and counts can be compared as plain strings. The fixture
// points g_events at its own list before each test and sets it back to null afterwards. Tests
// change objects, let frames pass with world.Step or RunFrames, then read the list, the tick
// counter, the references and the scheduler's pending counts. OnUpdate only counts ticks, which
// keeps frames from filling the list.
std::vector<std::string>* g_events = nullptr;  // the test's event list

class Probe : public Component {
public:
    std::string label = "p";
    int ticks = 0;
    void Record(const std::string& what) {
        // TearDown sets g_events to null before the fixture's world is destroyed, so a hook called
        // during that destruction records nothing.
        if (g_events) g_events->push_back(label + ":" + what);
    }
    void OnCreated() override { Record("created"); }
    void OnEnabled() override { Record("enabled"); }
    void OnStarted() override { Record("started"); }
    void OnUpdate() override { ++ticks; }
    void OnDisabled() override { Record("disabled"); }
    void OnDestroyed() override { Record("destroyed"); }
    void Ping() { Record("ping"); }
    // Has no end of its own: it records once, waits a frame and goes round again. The number of
    // "loop" entries therefore tells in how many frames it ran.
    Routine Loop() {
        for (;;) {
            Record("loop");
            co_await NextFrame();
        }
    }
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label);
        // Invoke is given the name "Ping", so the method is listed here under that name.
        t.Op("Ping", &Probe::Ping);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events = &events;
        RegisterComponent<Probe>(world.types(), "Probe");
    }
    void TearDown() override { g_events = nullptr; }
    // The label is set only after AddComponent returns. On an active object, created and enabled
    // have already been recorded under the default "p" by then, and a label such as "c" shows only
    // in later events.
    Probe* AddProbe(Object* o, const std::string& label) {
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    // Declared before world and so destroyed after it, since members go in reverse order.
    std::vector<std::string> events;
    World world;
};

TEST_F(LifecycleTest, AddingToAnActiveObjectCreatesAndEnablesAtOnceAndStartsBeforeTheFirstUpdate) {
    Object* o = world.CreateObject("A");
    Probe* p = o->AddComponent<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{"p:created", "p:enabled"}));
    EXPECT_EQ(p->ticks, 0);
    world.Step(1.0 / 60);
    EXPECT_EQ(events.back(), "p:started");
    EXPECT_EQ(p->ticks, 1);
}

TEST_F(LifecycleTest, InactiveObjectCreatesOnFirstActivationAndStartIsDeferredPastTheActivatingCode) {
    Object* o = world.CreateObject("A");
    o->SetActive(false);
    Probe* p = AddProbe(o, "p");
    // Adding to an inactive object calls no hook at all, not even created.
    EXPECT_TRUE(events.empty());
    o->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p:created", "p:enabled"}));
    o->SetActive(false);
    o->SetActive(true);
    // Switching off and on again repeats enabled but not created. No started has come yet, because
    // it waits for the step below.
    EXPECT_EQ(events, (std::vector<std::string>{"p:created", "p:enabled", "p:disabled", "p:enabled"}));
    world.Step(1.0 / 60);
    EXPECT_EQ(events.back(), "p:started");
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:created"), 1);
    EXPECT_EQ(p->ticks, 1);
}

TEST_F(LifecycleTest, ChildrenOfAnInactiveParentStayInactiveAndFollowItsActivation) {
    Object* parent = world.CreateObject("P");
    Object* child = world.CreateObject("C", &parent->transform());
    Object* hidden = world.CreateObject("H", &child->transform());
    hidden->SetActive(false);
    AddProbe(child, "c");
    // Drops the entries made while adding the probe, so the list compared below holds only what
    // the parent's switch caused.
    events.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched, which is why it comes back with the parent while H, whose
    // own flag is off, does not.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(hidden->activeInHierarchy());  // its own flag still holds it
    EXPECT_EQ(events, (std::vector<std::string>{"c:disabled", "c:enabled"}));
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesButInvocationsGoOn) {
    Object* o = world.CreateObject("A");
    Probe* p = AddProbe(o, "p");
    p->StartRoutine(p->Loop());
    // The delay has to outlast the two frames before deactivation and run out within the ten after
    // it. At 1/60 s a frame, 0.1 s is six frames.
    p->Invoke("Ping", 0.1f);
    testing::RunFrames(world, 2);
    o->SetActive(false);
    events.clear();
    testing::RunFrames(world, 10);
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:loop"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:ping"), 1);
    // The routine is dropped and not paused: nothing is left that could resume when the object is
    // activated again.
    EXPECT_EQ(world.scheduler().pendingRoutines(), 0u);
}

TEST_F(LifecycleTest, DisabledComponentKeepsItsRoutinesButGetsNoUpdates) {
    Object* o = world.CreateObject("A");
    Probe* p = AddProbe(o, "p");
    p->StartRoutine(p->Loop());
    world.Step(1.0 / 60);
    p->SetEnabled(false);
    int ticks = p->ticks;
    events.clear();
    testing::RunFrames(world, 3);
    EXPECT_EQ(p->ticks, ticks);
    // Three frames give three loops while the ticks stand still. Disabling the component holds
    // back its updates only, unlike deactivating its object, which ends the routine.
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:loop"), 3);
}

TEST_F(LifecycleTest, RoutineOnAnInactiveObjectDoesNotStart) {
    Object* o = world.CreateObject("A");
    Probe* p = AddProbe(o, "p");
    o->SetActive(false);
    events.clear();
    p->StartRoutine(p->Loop());
    testing::RunFrames(world, 2);
    EXPECT_TRUE(events.empty());
    // The start request is not kept for a later activation either.
    EXPECT_EQ(world.scheduler().pendingRoutines(), 0u);
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndReferencesThenReadAsAbsent) {
    Object* o = world.CreateObject("A");
    Object* child = world.CreateObject("B", &o->transform());
    Probe* p = AddProbe(child, "b");
    p->StartRoutine(p->Loop());
    p->Invoke("Ping", 1.0f);
    Ref<Object> ref(child);
    Ref<Probe> pref(p);
    Ref<Component> asBase(pref);  // a reference read through a base type follows the same object
    EXPECT_EQ(asBase.get(), p);
    // Only the parent is destroyed by hand; B, its probe, the routine and the invocation all have
    // to go with it.
    world.Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.Step(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_EQ(world.scheduler().pendingRoutines(), 0u);
    // One step is far short of the 1 s delay, so zero pending means the invocation was cancelled
    // and not run.
    EXPECT_EQ(world.scheduler().pendingInvocations(), 0u);
    EXPECT_NE(std::find(events.begin(), events.end(), "b:destroyed"), events.end());
}

TEST_F(LifecycleTest, DestroyingAParentAndWhatIsBelowItInOneFrameDestroysEachOnce) {
    Object* parent = world.CreateObject("P");
    Object* child = world.CreateObject("C", &parent->transform());
    Probe* p = AddProbe(child, "c");
    Object* other = world.CreateObject("O");
    Object* otherChild = world.CreateObject("OC", &other->transform());
    world.Destroy(p);          // a component of an object destroyed later this frame
    world.Destroy(parent);
    world.Destroy(otherChild);  // a child queued before its parent
    world.Destroy(other);
    world.Step(1.0 / 60);
    EXPECT_EQ(world.objectCount(), 0u);
    // The probe is queued by itself and also goes down with C and P; running its hook for each of
    // these would give more than 1.
    EXPECT_EQ(std::count(events.begin(), events.end(), "c:destroyed"), 1);
}

TEST_F(LifecycleTest, SingleComponentCanBeDestroyed) {
    Object* o = world.CreateObject("A");
    Probe* p = AddProbe(o, "p");
    world.Destroy(p);
    world.Step(1.0 / 60);
    // Reads o after the step: destroying a component leaves its object in place.
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(events.back(), "p:destroyed");
}

TEST_F(LifecycleTest, DontDestroyOnLoadMarksTheRootAndItsWholeSubtree) {
    // The scene switch itself is played in template_test; here only the marks.
    Object* keep = world.CreateObject("Keep");
    Object* child = world.CreateObject("Child", &keep->transform());
    Object* drop = world.CreateObject("Drop");
    world.DontDestroyOnLoad(child);  // marks the root
    EXPECT_TRUE(keep->persistent());
    EXPECT_TRUE(child->persistent());
    EXPECT_FALSE(drop->persistent());
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    // Saver is never registered with the world's types; adding a component by template does not
    // need it.
    struct Saver : Component {
        int pauses = 0;
        // Counts only calls with true, so a pause followed by a resume adds 1 and not 2.
        void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
    };
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B");
    auto* sa = a->AddComponent<Saver>();
    auto* sb = b->AddComponent<Saver>();
    b->SetActive(false);
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    EXPECT_EQ(sa->pauses, 1);
    EXPECT_EQ(sb->pauses, 0);
}

}  // namespace
}  // namespace sw
