// Activation and demolition of breakable objects: activation turns a waiting (kinematic or
// inactive) object into a falling dynamic body; a ray's hit breaks the cluster part it struck
// and no other; fragments are dynamic bodies with the object's look that fly out, fall and are
// removed after their lifetime, the same for the same seed; the breakable object is found from
// a collider on its own object, on its body's object or on a cluster part; impact effects play
// and go away.

#include <algorithm>

#include "fracture_fixture.h"
#include "platform/render/particle_effect.h"

namespace sw::testing {
namespace {

using DemolitionTest = FractureTest;

TEST_F(DemolitionTest, ActivationTurnsAKinematicObjectIntoAFallingBody) {
    Fracturable* box = Box("Crate", {0, 3, 0}, FractureSimulation::Kinematic, /*body=*/true);
    Rigidbody* rb = box->body();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(box->transform().position().y, 3.0f);  // waits in the air

    EXPECT_TRUE(box->Activate());
    EXPECT_TRUE(box->activated);
    EXPECT_EQ(box->simulationType, FractureSimulation::Dynamic);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_FALSE(box->Activate());  // once
    Seconds(1.5);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);  // fell onto the floor
    EXPECT_EQ(log->Count(FractureEventKind::Activated, "Crate"), 1);
}

TEST_F(DemolitionTest, ActivatingAnInactiveObjectWithoutABodyGivesItOne) {
    Fracturable* box = Box("Crate", {0, 2, 0}, FractureSimulation::Inactive);
    EXPECT_EQ(box->body(), nullptr);
    EXPECT_TRUE(box->Activate());
    ASSERT_NE(box->body(), nullptr);
    Seconds(1.0);
    EXPECT_LT(box->transform().position().y, 1.0f);

    // A dynamic object and a broken one have nothing to activate.
    Fracturable* loose = Box("Loose", {3, 0.5f, 0}, FractureSimulation::Dynamic);
    ASSERT_NE(loose->body(), nullptr);  // made a body of its own
    EXPECT_FALSE(loose->Activate());
    Fracturable* broken = Box("Broken", {6, 0.5f, 0}, FractureSimulation::Kinematic, true);
    broken->Demolish();
    EXPECT_FALSE(broken->Activate());
}

TEST_F(DemolitionTest, ARayHitBreaksTheClusterPartItStruck) {
    Fracturable* wall = Cluster("Wall", {0, 0.5f, 0}, 3);
    Seconds(0.1);
    std::optional<SceneHit> hit = physics->RayCast({{2, 0.5f, -5}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    ASSERT_EQ(&hit->collider->object(), Part(wall, 2));
    EXPECT_EQ(Fracturable::Find(*hit->collider), wall);  // through the parts' shared body

    EXPECT_TRUE(wall->DemolishPartHit(hit->collider));
    EXPECT_FALSE(Intact(Part(wall, 2)));
    EXPECT_TRUE(Intact(Part(wall, 0)));
    EXPECT_TRUE(Intact(Part(wall, 1)));
    EXPECT_FALSE(wall->demolished);
    EXPECT_EQ(log->Count(FractureEventKind::PartDemolished, "Wall Part 2"), 1);
    EXPECT_EQ(Fragments(), 4);

    // The broken part is gone: hitting it again, or a collider of something else, breaks nothing.
    EXPECT_FALSE(wall->DemolishPartHit(hit->collider));
    Fracturable* crate = Box("Crate", {5, 0.5f, 0});
    EXPECT_FALSE(wall->DemolishPartHit(crate->object().GetComponent<Collider>()));
    EXPECT_FALSE(wall->DemolishPartHit(nullptr));
    // The next ray passes where the part was and reaches nothing of the wall.
    Seconds(0.04);
    std::optional<SceneHit> again = physics->RayCast({{2, 0.5f, -5}, {0, 0, 1}});
    EXPECT_TRUE(!again || Fracturable::Find(*again->collider) != wall);

    // Parts broken by their colliders; a plain object has no parts to break.
    Collider* rest[] = {Part(wall, 0)->GetComponent<Collider>(), Part(wall, 1)->GetComponent<Collider>(),
                        Part(wall, 1)->GetComponent<Collider>()};
    EXPECT_EQ(wall->DemolishParts(rest), 2);
    EXPECT_TRUE(wall->demolished);
    EXPECT_EQ(crate->DemolishPartHit(crate->object().GetComponent<Collider>()), false);
}

TEST_F(DemolitionTest, FragmentsAreBodiesThatFlyOutFallAndGoAfterTheirLifetime) {
    Fracturable* box = Box("Crate", {0, 3, 0}, FractureSimulation::Kinematic, true);
    box->fragmentLifetime = 1.5f;
    const size_t before = world.objectCount();
    ASSERT_TRUE(box->Demolish());

    std::vector<FractureFragment*> fragments = world.FindObjectsOfType<FractureFragment>();
    ASSERT_EQ(fragments.size(), 6u);
    for (FractureFragment* f : fragments) {
        Object& o = f->object();
        EXPECT_EQ(f->source, "Crate");
        Rigidbody* rb = o.GetComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr);
        EXPECT_FALSE(rb->isKinematic);
        EXPECT_NE(o.GetComponent<Collider>(), nullptr);
        EXPECT_NE(o.GetComponent<MeshRenderer>(), nullptr);
        // Inside the broken box, smaller than it, moving outward.
        const Vec3 p = o.transform().position();
        EXPECT_LE(std::abs(p.x), 0.5f);
        EXPECT_LE(std::abs(p.y - 3), 0.5f);
        EXPECT_LT(o.transform().localScale().x, 1.0f);
        EXPECT_GT(glm::dot(rb->velocity(), p - Vec3(0, 3, 0)), 0.0f);
    }

    Seconds(1.0);
    for (FractureFragment* f : world.FindObjectsOfType<FractureFragment>())
        EXPECT_LT(f->transform().position().y, 2.0f);  // fell
    Seconds(0.6);
    EXPECT_EQ(Fragments(), 0);
    EXPECT_EQ(world.objectCount(), before);
}

TEST_F(DemolitionTest, FragmentsKeepTheObjectsMaterialAndColour) {
    auto mesh = std::make_shared<MeshAsset>();
    MeshPart part;
    part.color = {0.8f, 0.3f, 0.1f, 1};
    mesh->parts.push_back(part);
    auto material = std::make_shared<MaterialAsset>();
    Fracturable* box = Box("Crate", {0, 0.5f, 0});
    box->object().GetComponent<MeshFilter>()->SetMesh(AssetRef<MeshAsset>("Meshes/Crate", mesh));
    box->object().GetComponent<MeshRenderer>()->materials = {AssetRef<MaterialAsset>("Materials/Wood", material)};

    box->Demolish();
    for (FractureFragment* f : world.FindObjectsOfType<FractureFragment>()) {
        auto* renderer = f->object().GetComponent<MeshRenderer>();
        ASSERT_EQ(renderer->materials.size(), 1u);
        EXPECT_EQ(renderer->materials[0].get(), material.get());
        auto* filter = f->object().GetComponent<MeshFilter>();
        ASSERT_TRUE(filter->mesh);
        EXPECT_FLOAT_EQ(filter->mesh->parts.at(0).color.g, 0.3f);
    }
}

TEST_F(DemolitionTest, TheSameSeedBreaksTheSameWay) {
    auto run = [] {
        FractureWorld t;
        t.Box("Crate", {0, 2, 0}, FractureSimulation::Kinematic, true)->Demolish();
        t.Seconds(0.5);
        std::vector<float> ys;
        for (FractureFragment* f : t.world.FindObjectsOfType<FractureFragment>())
            ys.push_back(f->transform().position().y);
        return ys;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(first, run());
}

TEST_F(DemolitionTest, TheBreakableIsFoundFromItsOwnTheBodysOrAPartsCollider) {
    // Own collider.
    Fracturable* crate = Box("Crate", {0, 0.5f, 0});
    EXPECT_EQ(Fracturable::Find(*crate->object().GetComponent<Collider>()), crate);
    // A collider on a child of the body's object.
    Object* barrel = world.CreateObject("Barrel");
    barrel->transform().SetPosition({3, 1, 0});
    barrel->AddComponent<Rigidbody>()->isKinematic = true;
    auto* barrelFracture = barrel->AddComponent<Fracturable>();
    Object* shell = world.CreateObject("Shell", &barrel->transform());
    auto* shellCollider = shell->AddComponent<BoxCollider>();
    Seconds(0.04);
    EXPECT_EQ(Fracturable::Find(*shellCollider), barrelFracture);
    // A part of a cluster that has no body: found through the part.
    Object* fence = world.CreateObject("Fence");
    fence->transform().SetPosition({6, 0.5f, 0});
    Object* plank = world.CreateObject("Plank", &fence->transform());
    auto* plankCollider = plank->AddComponent<BoxCollider>();
    auto* fenceFracture = fence->AddComponent<Fracturable>();
    fenceFracture->objectType = FractureObjectType::ConnectedCluster;
    EXPECT_EQ(Fracturable::Find(*plankCollider), fenceFracture);
    // Nothing breakable.
    Object* rock = world.CreateObject("Rock");
    EXPECT_EQ(Fracturable::Find(*rock->AddComponent<BoxCollider>()), nullptr);
    // A plain breakable's children are not parts.
    fenceFracture->objectType = FractureObjectType::Mesh;
    EXPECT_EQ(Fracturable::Find(*plankCollider), nullptr);
}

TEST_F(DemolitionTest, ImpactParticlesPlayDebrisAndDustThatGoAway) {
    Fracturable* box = Box("Crate", {0, 0.5f, 0});
    box->ImpactParticles({0, 1, 0});
    std::vector<ParticleEffect*> effects = world.FindObjectsOfType<ParticleEffect>();
    ASSERT_EQ(effects.size(), 2u);
    for (ParticleEffect* e : effects) {
        EXPECT_FALSE(e->loop);
        EXPECT_EQ(e->transform().position(), Vec3(0, 1, 0));
        EXPECT_FALSE(e->bursts.empty());
    }
    EXPECT_EQ(log->Count(FractureEventKind::ImpactParticles, "Crate"), 1);
    Seconds(3);
    EXPECT_TRUE(world.FindObjectsOfType<ParticleEffect>().empty());

    box->impactDust = false;
    box->ImpactParticles({0, 1, 0});
    EXPECT_EQ(world.FindObjectsOfType<ParticleEffect>().size(), 1u);
}

}  // namespace
}  // namespace sw::testing
