// Fracturable: breaking a piece into fragment bodies, and the impact effects.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/fracture/fracturable.h"
#include "platform/fracture/fracture_fragment.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material_asset.h"
#include "platform/render/mesh_asset.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

constexpr int kMaxFragments = 64;
constexpr float kFragmentFill = 0.75f;   // largest share of its grid cell a fragment spans per axis
constexpr float kFragmentTilt = 25.0f;   // [deg] largest turn of a fragment about each axis
constexpr float kDefaultFragmentMass = 0.1f;  // [kg]
constexpr float kEffectLifetime = 2.5f;  // [s] impact effects live this long

// Starts inside out (min above max) so that the first point added sets both corners. empty() can
// look at one axis only, since Add moves all three together.
struct Box {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};
    bool empty() const { return min.x > max.x; }
    void Add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// Adds the corners of a local box (centre, half extents) seen through the transform.
void AddLocalBox(Box& box, const Transform& t, const Vec3& center, const Vec3& half) {
    // The three low bits of i choose the signs: i = 5 (binary 101) gives +x, -y, +z. All eight
    // corners are needed because a turned box can have its extreme at any of them.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        box.Add(t.TransformPoint(center + corner));
    }
}

// The world box of the piece's enabled box, sphere and capsule colliders; its origin and scale
// when it has none.
Box PieceBounds(Object& piece) {
    Box box;
    for (Collider* c : piece.GetComponentsInChildren<Collider>()) {
        if (!c->enabled()) continue;
        const Transform& t = c->transform();
        if (auto* b = dynamic_cast<BoxCollider*>(c)) {
            AddLocalBox(box, t, b->center, b->size * 0.5f);
        } else if (auto* s = dynamic_cast<SphereCollider*>(c)) {
            AddLocalBox(box, t, s->center, Vec3(s->radius));
        } else if (auto* k = dynamic_cast<CapsuleCollider*>(c)) {
            Vec3 half(k->radius);
            // height covers the whole capsule, caps included, and never counts as shorter than the
            // sphere: radius 0.5 with height 2 gives 1, with height 0.4 gives 0.5.
            half[static_cast<int>(k->direction)] = std::max(k->radius, k->height * 0.5f);
            AddLocalBox(box, t, k->center, half);
        }
    }
    if (box.empty()) AddLocalBox(box, piece.transform(), Vec3(0), Vec3(0.5f));
    return box;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The colour a material draws with ("_Color"), white when it says none.
Color MaterialColor(const MaterialAsset* m) {
    if (!m) return {1, 1, 1, 1};
    // A "_Color" parameter wins over the colour in desc.
    for (const MaterialAsset::Param& p : m->params)
        if (p.name == "_Color") return {p.value.x, p.value.y, p.value.z, p.value.w};
    return m->desc.color.value_or(Color{1, 1, 1, 1});
}

// How the piece looks: its first material and the first colour of its mesh.
struct Look {
    AssetRef<MaterialAsset> material;
    Color meshColor{1, 1, 1, 1};
};

Look LookOf(Object& piece) {
    Look look;
    if (MeshRenderer* r = piece.GetComponentInChildren<MeshRenderer>(true); r && !r->materials.empty())
        look.material = r->materials.front();
    if (MeshFilter* f = piece.GetComponentInChildren<MeshFilter>(true); f && f->mesh && !f->mesh->parts.empty())
        look.meshColor = f->mesh->parts.front().color;
    return look;
}

// Splits a box of size into at least n cells, as near to cubes as the box allows.
glm::ivec3 GridFor(const Vec3& size, int n) {
    // The floor keeps a flat box from having zero volume, which would make edge 0 and the
    // divisions below meaningless.
    const Vec3 s = glm::max(size, Vec3(1e-3f));
    // Side of a cube holding 1/n of the volume. For a 2 x 1 x 1 box and n = 8 it is about 0.63,
    // giving 3 x 1 x 1 cells; the loop then splits y (3 x 2 x 1 = 6) and z (3 x 2 x 2 = 12) and
    // stops.
    const float edge = std::cbrt(s.x * s.y * s.z / static_cast<float>(n));
    glm::ivec3 cells{std::max(1, static_cast<int>(s.x / edge)), std::max(1, static_cast<int>(s.y / edge)),
                std::max(1, static_cast<int>(s.z / edge))};
    while (cells.x * cells.y * cells.z < n) {
        // Split the axis whose cells are longest.
        const Vec3 cell = s / Vec3(cells);
        const int axis = cell.x >= cell.y && cell.x >= cell.z ? 0 : cell.y >= cell.z ? 1 : 2;
        ++cells[axis];
    }
    return cells;
}

}  // namespace

// Keeps one mesh per exact colour, so the fragments of a piece, and of later pieces with that
// colour, share it. The returned reference points into fragmentMeshes_ and may dangle once a call
// adds another colour.
const std::shared_ptr<MeshAsset>& Fracturable::FragmentMesh(Color color) {
    for (const auto& [c, mesh] : fragmentMeshes_)
        if (c.r == color.r && c.g == color.g && c.b == color.b && c.a == color.a) return mesh;
    auto mesh = std::make_shared<MeshAsset>();
    MeshPart part;
    part.shape = PrimitiveShape::Box;
    part.color = color;
    mesh->parts.push_back(part);
    fragmentMeshes_.emplace_back(color, std::move(mesh));
    return fragmentMeshes_.back().second;
}

// Built on first use and shared by both effects. Depth writing is off so that see-through sprites
// do not cut out what is drawn behind them later.
const std::shared_ptr<MaterialAsset>& Fracturable::ParticleMaterial() {
    if (!particleMaterial_) {
        particleMaterial_ = std::make_shared<MaterialAsset>();
        particleMaterial_->desc.kind = ShaderKind::Particle;
        particleMaterial_->desc.blend = BlendMode::Alpha;
        particleMaterial_->desc.depthWrite = false;
        particleMaterial_->desc.name = "FractureParticles";
    }
    return particleMaterial_;
}

// Measures the piece first, because PieceBounds skips disabled colliders, then hides it and fills
// randomly chosen grid cells with one body each. The piece is this object or a cluster part; body,
// layer and settings come from this object either way.
void Fracturable::Shatter(Object& piece) {
    const Box box = PieceBounds(piece);
    const Look look = LookOf(piece);
    Rigidbody* sourceBody = body();
    // Fragments carry on with the motion of the object's body, which a cluster's parts share;
    // without an active body they have only their outward push.
    const Vec3 inherited = sourceBody && sourceBody->isActiveAndEnabled() ? sourceBody->velocity() : Vec3(0);

    // The piece disappears: its renderers stop drawing and its colliders leave the world.
    for (MeshRenderer* r : piece.GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
    // Switched off before the fragments appear, as these start inside the same bounds and would
    // collide with the piece.
    for (Collider* c : piece.GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);

    const int count = std::clamp(fragmentCount, 1, kMaxFragments);
    const Vec3 size = box.max - box.min;
    const Vec3 center = (box.min + box.max) * 0.5f;
    const glm::ivec3 grid = GridFor(size, count);
    const Vec3 cell = size / Vec3(grid);
    // A body of 4 kg broken into 8 gives 0.5 kg each; a share never falls below 0.01 kg.
    const float mass = fragmentMass > 0.0f ? fragmentMass
                       : sourceBody        ? std::max(sourceBody->mass / static_cast<float>(count), 0.01f)
                                           : kDefaultFragmentMass;
    const int namedLayer = fragmentLayer.empty() ? -1 : world().layers().NameToLayer(fragmentLayer);
    const int layer = namedLayer >= 0 ? namedLayer : object().layer();
    const std::shared_ptr<MeshAsset>& mesh = FragmentMesh(look.meshColor);
    Random& random = world().random();

    // Each fragment takes a cell of the grid, chosen at random, so no two start inside each other.
    std::vector<int> cells(static_cast<size_t>(grid.x * grid.y * grid.z));
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i);
    // Shuffles the indices by swapping each place with one at or after it. Range must leave out
    // its upper bound here, since cells.size() is past the end.
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        std::swap(cells[i], cells[static_cast<size_t>(random.Range(static_cast<int>(i), static_cast<int>(cells.size())))]);

    // GridFor made at least count cells, so each fragment gets its own; 8 fragments in a 3 x 2 x 2
    // grid leave 4 cells empty.
    for (int i = 0; i < count; ++i) {
        const int c = cells[static_cast<size_t>(i)];
        // Unfolds the index with x running fastest: in a 3 x 2 x 2 grid, 7 gives x = 7 % 3 = 1, y
        // = 2 % 2 = 0 and z = 7 / 6 = 1.
        const glm::ivec3 at{c % grid.x, (c / grid.x) % grid.y, c / (grid.x * grid.y)};
        const Vec3 position = box.min + cell * (Vec3(at) + 0.5f);
        // Braces evaluate left to right, so the draws go to x, y and z in a set order and the same
        // generator state gives the same sizes.
        const Vec3 scale{cell.x * random.Range(0.5f, kFragmentFill), cell.y * random.Range(0.5f, kFragmentFill),
                         cell.z * random.Range(0.5f, kFragmentFill)};
        const Vec3 tilt{random.Range(-kFragmentTilt, kFragmentTilt), random.Range(-kFragmentTilt, kFragmentTilt),
                        random.Range(-kFragmentTilt, kFragmentTilt)};

        Object* fragment = world().CreateObject(piece.name() + " Fragment");
        fragment->SetActive(false);  // every component set up before the hooks run
        fragment->SetLayer(layer);
        fragment->transform().SetPositionAndRotation(position, math::FromEuler(tilt));
        // A flat piece has cells with almost no thickness; the floor leaves its boxes some.
        fragment->transform().SetLocalScale(glm::max(scale, Vec3(0.01f)));
        fragment->AddComponent<MeshFilter>()->SetMesh(AssetRef<MeshAsset>("", mesh));
        auto* renderer = fragment->AddComponent<MeshRenderer>();
        if (look.material) renderer->materials = {look.material};
        auto* rb = fragment->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->angularDrag = 0.5f;
        fragment->AddComponent<BoxCollider>();
        auto* marker = fragment->AddComponent<FractureFragment>();
        marker->source = piece.name();
        marker->lifetime = fragmentLifetime;
        fragment->SetActive(true);

        // Outward from the piece's centre, a little upward, at a speed around fragmentSpeed.
        Vec3 out = position - center;
        // A fragment at the very centre, such as the only one when count is 1, has no outward
        // direction, so a random one is taken.
        out = math::Length(out) > 1e-4f ? math::Normalized(out) : random.InsideUnitSphere();
        // Normalised again so that the lift changes the direction but not the speed: (1, 0, 0)
        // becomes about (0.96, 0.29, 0).
        out = math::Normalized(out + Vec3(0, 0.3f, 0));
        // A fragmentSpeed of 2 gives pushes of 1.4 to 2.6 m/s on top of the inherited velocity.
        rb->SetVelocity(inherited + out * (fragmentSpeed * random.Range(0.7f, 1.3f)));
        rb->SetAngularVelocity(random.InsideUnitSphere() * 4.0f);
    }
    Record({0, FractureEventKind::FragmentsSpawned, piece.name(), 0, center, 0, currentDamage, count});
}

void Fracturable::ImpactParticles(const Vec3& position) {
    if (!impactDebris && !impactDust) return;
    const Look look = LookOf(object());
    const Color tint = Multiply(look.meshColor, MaterialColor(look.material.get()));
    // Builds a one-shot effect: looping and the steady rate are off, so particles come from the
    // bursts alone. setup fills in the rest while the object is inactive, and the marker removes
    // the object afterwards.
    auto spawn = [&](const char* name, auto setup) {
        Object* o = world().CreateObject(object().name() + name);
        o->SetActive(false);
        o->transform().SetPosition(position);
        auto* effect = o->AddComponent<ParticleEffect>();
        effect->loop = false;
        effect->duration = 1.0f;
        effect->rateOverTime = 0.0f;
        effect->worldSpace = true;
        effect->material = AssetRef<MaterialAsset>("", ParticleMaterial());
        setup(*effect);
        auto* marker = o->AddComponent<FractureFragment>();
        marker->source = object().name();
        marker->lifetime = kEffectLifetime;
        o->SetActive(true);
    };
    if (impactDebris) {
        spawn(" Impact Debris", [&](ParticleEffect& e) {
            e.bursts = {ParticleBurstSpec{0.0f, 14, 1, 0.1f}};
            e.startLifetime = {0.6f, 1.2f};
            e.startSpeed = {2.0f, 5.0f};
            e.startSize = {0.06f, 0.16f};
            // Chips take the object's colour darkened by a fifth, and are opaque even when the
            // object is see-through.
            e.startColor = Color{tint.r * 0.8f, tint.g * 0.8f, tint.b * 0.8f, 1.0f};
            e.gravity = 1.0f;
            e.shape = EmitterShape::Hemisphere;
            e.shapeRadius = 0.3f;
        });
    }
    if (impactDust) {
        spawn(" Impact Dust", [&](ParticleEffect& e) {
            e.bursts = {ParticleBurstSpec{0.0f, 8, 1, 0.1f}};
            e.startLifetime = {0.8f, 1.6f};
            e.startSpeed = {0.3f, 1.0f};
            e.startSize = {0.5f, 0.9f};
            e.endSizeFactor = 2.0f;
            e.startColor = Color{0.78f, 0.74f, 0.68f, 0.55f};
            e.colorOverLifetime = {ParticleColorKey{0.0f, {1, 1, 1, 1}}, ParticleColorKey{1.0f, {1, 1, 1, 0}}};
            e.gravity = -0.05f;
            e.drag = 1.0f;
            e.shape = EmitterShape::Sphere;
            e.shapeRadius = 0.4f;
        });
    }
    // One record covers both effects.
    Record({0, FractureEventKind::ImpactParticles, object().name(), 0, position, 0, currentDamage, 0});
}

}  // namespace sw
