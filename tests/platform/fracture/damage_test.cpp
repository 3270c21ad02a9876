// Damage on breakable objects: damage adds up and breaks a plain object at its maximum; with
// damage off, or for nothing, nothing happens; on a connected cluster the radius picks the
// parts that break and no others; gathering around a point finds the breakable objects within
// the radius, on the layers asked for, each once.

#include "fracture_fixture.h"

namespace sw::testing {
namespace {

using DamageTest = FractureTest;

TEST_F(DamageTest, DamageAddsUpAndDemolishesAtTheMaximum) {
    Fracturable* box = Box("Crate", {0, 0.5f, 0});
    box->damageEnabled = true;
    box->maxDamage = 3;

    EXPECT_FALSE(box->ApplyDamage(1, {0, 0.5f, 0}, 1));
    EXPECT_FALSE(box->ApplyDamage(1.5f, {0, 0.5f, 0}, 1));
    EXPECT_FLOAT_EQ(box->currentDamage, 2.5f);
    EXPECT_TRUE(Intact(&box->object()));
    EXPECT_EQ(Fragments(), 0);

    EXPECT_TRUE(box->ApplyDamage(0.5f, {0, 0.5f, 0}, 1));
    EXPECT_TRUE(box->demolished);
    EXPECT_FALSE(box->object().GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(box->object().GetComponent<Collider>()->enabled());
    EXPECT_TRUE(box->object().activeSelf());  // components on it go on running
    EXPECT_EQ(Fragments(), 6);
    EXPECT_EQ(log->Count(FractureEventKind::Damaged), 3);
    EXPECT_EQ(log->Count(FractureEventKind::Demolished, "Crate"), 1);
    ASSERT_NE(log->Last(FractureEventKind::FragmentsSpawned), nullptr);
    EXPECT_EQ(log->Last(FractureEventKind::FragmentsSpawned)->count, 6);

    // A broken object takes no more damage and breaks only once.
    EXPECT_FALSE(box->ApplyDamage(5, {0, 0.5f, 0}, 1));
    EXPECT_FALSE(box->Demolish());
    EXPECT_EQ(log->Count(FractureEventKind::Damaged), 3);
    EXPECT_EQ(Fragments(), 6);
}

TEST_F(DamageTest, DamageOffOrNoDamageChangesNothing) {
    struct Case {
        bool enabled;
        float amount;
    };
    for (Case c : {Case{false, 50}, Case{true, 0}, Case{true, -3}}) {
        SCOPED_TRACE(::testing::Message() << "enabled " << c.enabled << " amount " << c.amount);
        Fracturable* box = Box("Crate", {0, 0.5f, 0});
        box->damageEnabled = c.enabled;
        box->maxDamage = 1;
        EXPECT_FALSE(box->ApplyDamage(c.amount, {0, 0.5f, 0}, 2));
        EXPECT_FLOAT_EQ(box->currentDamage, 0);
        EXPECT_FALSE(box->demolished);
        EXPECT_TRUE(Intact(&box->object()));
    }
    EXPECT_EQ(log->Count(FractureEventKind::Damaged), 0);
    EXPECT_EQ(Fragments(), 0);
}

TEST_F(DamageTest, ClusterDamageBreaksOnlyThePartsWithinTheRadius) {
    // Parts at x = 0, 1, 2, 3; each 0.9 m wide, so part 1 starts 0.55 m from x = 0, part 2 1.55 m.
    Fracturable* wall = Cluster("Wall", {0, 0.5f, 0}, 4);
    wall->damageEnabled = true;
    wall->maxDamage = 2;

    EXPECT_FALSE(wall->ApplyDamage(1, {0, 0.5f, 0}, 1.2f));  // below the maximum: nothing breaks
    EXPECT_EQ(wall->parts().size(), 4u);

    EXPECT_FALSE(wall->ApplyDamage(1, {0, 0.5f, 0}, 1.2f));
    EXPECT_FALSE(Intact(Part(wall, 0)));
    EXPECT_FALSE(Intact(Part(wall, 1)));
    EXPECT_TRUE(Intact(Part(wall, 2)));
    EXPECT_TRUE(Intact(Part(wall, 3)));
    EXPECT_EQ(wall->parts().size(), 2u);
    EXPECT_FLOAT_EQ(wall->currentDamage, 0);  // the count starts again
    EXPECT_EQ(log->Last(FractureEventKind::Damaged)->count, 2);
    EXPECT_EQ(Fragments(), 8);

    // Nothing within the radius: the nearest part breaks.
    EXPECT_FALSE(wall->ApplyDamage(2, {10, 0.5f, 0}, 0));
    EXPECT_FALSE(Intact(Part(wall, 3)));
    EXPECT_TRUE(Intact(Part(wall, 2)));

    // The last part ends the cluster.
    EXPECT_TRUE(wall->ApplyDamage(2, {2, 0.5f, 0}, 0));
    EXPECT_TRUE(wall->demolished);
    EXPECT_EQ(log->Count(FractureEventKind::PartDemolished), 4);
    EXPECT_EQ(log->Count(FractureEventKind::Demolished, "Wall"), 1);
}

TEST_F(DamageTest, GatheringFindsTheBreakablesWithinTheRadiusOnTheMaskedLayers) {
    Fracturable* near = Box("Near", {0, 0.5f, 0});
    Fracturable* edge = Box("Edge", {3, 0.5f, 0});  // its face at x = 2.5
    Box("Far", {6, 0.5f, 0});
    Fracturable* wall = Cluster("Wall", {0, 0.5f, 2}, 2);
    Fracturable* other = Box("OtherLayer", {0, 0.5f, -2});
    other->object().SetLayer(5);

    const LayerMask notFive = kAllLayers & ~(1u << 5);
    FractureGathering g = Fracturable::Gather(world, {0, 0.5f, 0}, 2.6f, notFive);
    EXPECT_EQ(g.objects, (std::vector<Fracturable*>{near, edge, wall}));
    // Both of the cluster's parts are among the colliders; the cluster is listed once.
    int wallColliders = 0;
    for (Collider* c : g.colliders) wallColliders += Fracturable::Find(*c) == wall;
    EXPECT_EQ(wallColliders, 2);

    EXPECT_TRUE(Fracturable::Gather(world, {0, 0.5f, -2}, 0.1f, notFive).objects.empty());
    EXPECT_TRUE(Fracturable::Gather(world, {20, 0.5f, 20}, 1, kAllLayers).objects.empty());
}

}  // namespace
}  // namespace sw::testing
