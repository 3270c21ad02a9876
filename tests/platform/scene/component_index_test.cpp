// The world's components by type: scene-wide searches and GetComponent answer from the
// index (ComponentIndex) exactly as a scan of every component would: derived types
// included, creation order across types, active objects only, nothing being destroyed;
// and the frame's stages still reach every component that has work in them.

#include <gtest/gtest.h>

#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

struct Tagged : Component {
    int n = 0;
};
struct TaggedMore : Tagged {};
struct TaggedMost : TaggedMore {};
struct Plain : Component {};
// A second, non-component base: the pointer to it is not the pointer to the component.
struct Seam {
    virtual ~Seam() = default;
    int seam = 0;
};
struct SeamUser : Plain, Seam {
    double pad = 0;
};

std::vector<int> Numbers(const std::vector<Tagged*>& v) {
    std::vector<int> out;
    for (const Tagged* t : v) out.push_back(t->n);
    return out;
}

class ComponentIndexTest : public ::testing::Test {
protected:
    template <class T>
    T* Add(int n, Object* on = nullptr) {
        Object* o = on ? on : world.CreateObject("o" + std::to_string(n));
        T* t = o->AddComponent<T>();
        t->n = n;
        return t;
    }
    World world;
};

TEST_F(ComponentIndexTest, SearchesFindDerivedTypesInCreationOrderAcrossTypes) {
    Add<Tagged>(1);
    Add<TaggedMost>(2);
    Add<TaggedMore>(3);
    Add<Tagged>(4);
    Add<TaggedMost>(5);
    EXPECT_EQ(Numbers(world.FindObjectsOfType<Tagged>()), (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<int> more;
    for (TaggedMore* t : world.FindObjectsOfType<TaggedMore>()) more.push_back(t->n);
    EXPECT_EQ(more, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(world.FindObjectOfType<TaggedMore>()->n, 2);
    EXPECT_EQ(world.FindObjectOfType<Plain>(), nullptr);
}

TEST_F(ComponentIndexTest, ASearchMadeBeforeATypeExistsFindsItLater) {
    // The first search learns of Tagged alone; types and instances that come later join it,
    // also a type whose every instance died before the search was first made.
    Object* gone = world.CreateObject("gone");
    gone->AddComponent<TaggedMost>()->n = 9;
    world.Destroy(gone);
    world.Step(1.0 / 60.0);
    Add<Tagged>(1);
    ASSERT_EQ(Numbers(world.FindObjectsOfType<Tagged>()), (std::vector<int>{1}));
    Add<TaggedMore>(2);
    Add<TaggedMost>(3);
    EXPECT_EQ(Numbers(world.FindObjectsOfType<Tagged>()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world.FindObjectOfType<TaggedMost>()->n, 3);
}

TEST_F(ComponentIndexTest, ASecondBaseIsReturnedAtItsOwnAddress) {
    Object* o = world.CreateObject("o");
    o->AddComponent<Plain>();
    auto* user = o->AddComponent<SeamUser>();
    user->seam = 42;
    Seam* viaObject = o->GetComponent<Seam>();
    ASSERT_EQ(viaObject, static_cast<Seam*>(user));
    EXPECT_EQ(viaObject->seam, 42);
    ASSERT_EQ(world.FindObjectsOfType<Seam>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Seam>()[0], static_cast<Seam*>(user));
    EXPECT_EQ(o->GetComponents<Plain>(), (std::vector<Plain*>{o->GetComponent<Plain>(), user}));
    EXPECT_EQ(o->GetComponentInParent<Seam>(), static_cast<Seam*>(user));
}

TEST_F(ComponentIndexTest, DeactivatedObjectsLeaveSearchesAndComeBackInTheirOwnPlace) {
    Tagged* a = Add<Tagged>(1);
    Add<TaggedMore>(2);
    Add<Tagged>(3);
    Object* parent = world.CreateObject("parent");
    Object* child = world.CreateObject("child", &parent->transform());
    Add<TaggedMost>(4, child);

    a->object().SetActive(false);
    parent->SetActive(false);
    EXPECT_EQ(Numbers(world.FindObjectsOfType<Tagged>()), (std::vector<int>{2, 3}));
    EXPECT_EQ(world.FindObjectOfType<Tagged>()->n, 2);
    // Searches on the object itself do not look at activity.
    EXPECT_EQ(child->GetComponent<Tagged>()->n, 4);
    EXPECT_EQ(parent->GetComponentInChildren<Tagged>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Tagged>(true)->n, 4);

    parent->SetActive(true);
    a->object().SetActive(true);
    EXPECT_EQ(Numbers(world.FindObjectsOfType<Tagged>()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(world.FindObjectOfType<Tagged>()->n, 1);
}

TEST_F(ComponentIndexTest, DestructionDuringIterationLeavesAtTheEndOfTheFrame) {
    std::vector<Tagged*> all;
    for (int i = 0; i < 100; ++i) all.push_back(i % 3 == 0 ? Add<Tagged>(i) : Add<TaggedMore>(i));
    // Destroying while walking a search's result: a destroyed component leaves the
    // searches at once, a destroyed object's components at the end of the frame.
    std::vector<int> expected;
    for (Tagged* t : world.FindObjectsOfType<Tagged>()) {
        if (t->n % 5 == 0) world.Destroy(t);
        else if (t->n % 5 == 1) world.Destroy(&t->object());
        else expected.push_back(t->n);
    }
    std::vector<int> pending;
    for (Tagged* t : world.FindObjectsOfType<Tagged>()) pending.push_back(t->n);
    EXPECT_EQ(pending.size(), 80u) << "objects being destroyed still show their components this frame";
    EXPECT_EQ(all[1]->object().GetComponent<Tagged>(), all[1]);
    EXPECT_EQ(all[5]->object().GetComponent<Tagged>(), nullptr);

    world.Step(1.0 / 60.0);
    EXPECT_EQ(Numbers(world.FindObjectsOfType<Tagged>()), expected);
    // New components after the holes were dropped come last, whatever their type.
    Add<TaggedMost>(1000);
    Add<Tagged>(1001);
    expected.push_back(1000);
    expected.push_back(1001);
    EXPECT_EQ(Numbers(world.FindObjectsOfType<Tagged>()), expected);
    EXPECT_EQ(world.FindObjectOfType<Tagged>()->n, expected.front());
}

// ---- the frame's stages -----------------------------------------------------------------------

struct Counts : Component {
    int updates = 0, steps = 0, lates = 0;
    void OnUpdate() override { ++updates; }
    void OnPhysicsStep() override { ++steps; }
    void OnLateUpdate() override { ++lates; }
    static void Describe(TypeBuilder<Counts>&) {}
};
// Overrides nothing itself: its base's hooks must still run.
struct CountsToo : Counts {
    static void Describe(TypeBuilder<CountsToo>&) {}
};
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    void OnUpdate() override { log->push_back("update"); }
    void OnLateUpdate() override { log->push_back("late"); }
};
struct Killer : Component {
    Component* victim = nullptr;
    void OnUpdate() override {
        if (victim) world().Destroy(victim);
        victim = nullptr;
    }
};

TEST_F(ComponentIndexTest, StagesReachInheritedHooksOnBothWaysOfAddingComponents) {
    RegisterComponent<CountsToo>(world.types(), "CountsToo");
    Object* o = world.CreateObject("o");
    auto* byTemplate = o->AddComponent<CountsToo>();
    auto* byType = static_cast<CountsToo*>(o->AddComponent(*world.types().Find<CountsToo>()));
    o->AddComponent<Plain>();
    testing::RunFrames(world, 3);
    for (const Counts* c : {static_cast<Counts*>(byTemplate), static_cast<Counts*>(byType)}) {
        EXPECT_EQ(c->updates, 3);
        EXPECT_EQ(c->lates, 3);
        EXPECT_GT(c->steps, 0);
    }
}

TEST_F(ComponentIndexTest, AComponentDestroyedInAnUpdateMissesTheRestOfTheFrame) {
    std::vector<std::string> log;
    auto* killer = world.CreateObject("k")->AddComponent<Killer>();
    auto* victim = world.CreateObject("v")->AddComponent<Recorder>();
    victim->log = &log;
    world.Step(1.0 / 60.0);
    ASSERT_EQ(log, (std::vector<std::string>{"update", "late"}));
    killer->victim = victim;
    world.Step(1.0 / 60.0);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// A component that keeps its hook to itself still gets its updates.
class Private : public Component {
public:
    int updates = 0;

private:
    void OnUpdate() override { ++updates; }
};

TEST(ComponentHooksTest, AHookDeclaredPrivatelyStillRuns) {
    World world;
    auto* p = world.CreateObject("o")->AddComponent<Private>();
    testing::RunFrames(world, 2);
    EXPECT_EQ(p->updates, 2);
}

}  // namespace
}  // namespace sw
