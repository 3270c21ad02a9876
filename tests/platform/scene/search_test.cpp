// Searches: scene-wide searches see active objects only; subtree searches go depth
// first, self first, and see inactive objects only when asked to.

#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace sw {
namespace {

// Puts a numbered Marker on objects so that the result of a search can be compared as a list of
// numbers. The SearchTest cases build small hierarchies, switch parts of them off and compare
// scene-wide, subtree and parent searches. The last test uses its own World and follows the lookup
// by tag while tags change and objects are destroyed. Other is never added to an object, so a
// search for it has to give null.
struct Marker : Component {
    int n = 0;
};
struct Other : Component {};

class SearchTest : public ::testing::Test {
protected:
    Marker* Mark(Object* o, int n) {
        auto* m = o->AddComponent<Marker>();
        m->n = n;
        return m;
    }
    World world;
};

TEST_F(SearchTest, SceneSearchSkipsInactiveObjectsAndKeepsCreationOrder) {
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B");
    Object* c = world.CreateObject("C");
    Mark(a, 1);
    Mark(b, 2);
    Mark(c, 3);
    // A was created first, so a search that ignored activity would return 1 here and list three
    // markers.
    a->SetActive(false);
    ASSERT_NE(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>()->n, 2);
    auto all = world.FindObjectsOfType<Marker>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->n, 2);
    EXPECT_EQ(all[1]->n, 3);
    EXPECT_EQ(world.FindObjectOfType<Other>(), nullptr);
    // Looking up by name skips inactive objects too; A itself still exists.
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(world.Find("C"), c);
}

TEST_F(SearchTest, SubtreeSearchIsDepthFirstAndHonoursIncludeInactive) {
    //  root(1)
    //   ├─ x(2)
    //   │   └─ y(3)   inactive
    //   └─ z(4)
    Object* root = world.CreateObject("root");
    Object* x = world.CreateObject("x", &root->transform());
    Object* y = world.CreateObject("y", &x->transform());
    Object* z = world.CreateObject("z", &root->transform());
    Mark(root, 1);
    Mark(x, 2);
    Mark(y, 3);
    Mark(z, 4);
    y->SetActive(false);

    auto order = [](const std::vector<Marker*>& v) {
        std::vector<int> out;
        for (auto* m : v) out.push_back(m->n);
        return out;
    };
    EXPECT_EQ(order(root->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2, 4}));
    // Depth first puts y before z. Going level by level would give 1, 2, 4, 3.
    EXPECT_EQ(order(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(x->GetComponentInChildren<Marker>()->n, 2);
    // The object the search starts on gets no exception: y's own marker is passed over unless
    // inactive ones are asked for.
    EXPECT_EQ(y->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(y->GetComponentInChildren<Marker>(true)->n, 3);
    // The upward search also begins with the object itself, so it gives 3 and not x's 2, and it
    // finds y's marker although y is inactive.
    EXPECT_EQ(y->GetComponentInParent<Marker>()->n, 3);
    // The path starts below root, without root's own name, and reaches y even though it is
    // inactive.
    EXPECT_EQ(root->transform().Find("x/y"), &y->transform());
    EXPECT_EQ(root->transform().Find("x/q"), nullptr);
}

TEST_F(SearchTest, DeactivatedRootStillFindsItsChildWhenAskedForInactive) {
    // The level start deactivates a character and then takes its controller.
    Object* zombie = world.CreateObject("Zombie");
    Object* body = world.CreateObject("Body", &zombie->transform());
    Mark(body, 7);
    // Body's own flag stays on; being below an inactive object is enough for the plain search to
    // skip it.
    zombie->SetActive(false);
    EXPECT_EQ(zombie->GetComponentInChildren<Marker>(), nullptr);
    ASSERT_NE(zombie->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(zombie->GetComponentInChildren<Marker>(true)->n, 7);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST(TagSearchTest, ObjectsWithTagFollowTagChangesAndDestruction) {
    World world;
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B", &a->transform());
    b->SetTag("Zombie");
    a->SetTag("Zombie");
    // B was tagged first and comes first, though A was created before it.
    EXPECT_EQ(world.ObjectsWithTag("Zombie"), (std::vector<Object*>{b, a}));
    a->SetActive(false);
    EXPECT_EQ(world.ObjectsWithTag("Zombie").size(), 2u) << "inactive objects keep their tag";
    b->SetTag("Enemy");
    EXPECT_EQ(world.ObjectsWithTag("Zombie"), (std::vector<Object*>{a}));
    EXPECT_EQ(world.ObjectsWithTag("Enemy"), (std::vector<Object*>{b}));
    EXPECT_TRUE(world.ObjectsWithTag("Untagged").empty()) << "the default tag is not indexed";
    // Taken after the tag changes, so the growth checked below comes from the destruction and its
    // step.
    const uint64_t version = world.objectsVersion();
    world.Destroy(a);
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(world.ObjectsWithTag("Zombie").empty());
    EXPECT_TRUE(world.ObjectsWithTag("Enemy").empty()) << "the child went with its parent";
    EXPECT_GT(world.objectsVersion(), version);
}

}  // namespace
}  // namespace sw
