/*
 * Draws a jagged bolt as a chain of box pairs whose joints lie at random sideways offsets from a
 * straight line. A strike makes the boxes when needed, stores the target, draws the offsets and
 * places the boxes. Late updates then age the bolt, redraw the offsets at intervals and place the
 * boxes again, so the near end follows the moving cloud. Fork sizes the offsets from the segments
 * and Layout reads both, so EnsureSegments comes first.
 */
#include "player/lightning_bolt.h"

#include <algorithm>
#include <cmath>

#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

constexpr float kMinLength = 1e-3f;  // a bolt shorter than this is not drawn [m]

// Two unit vectors across a direction.
void Across(const Vec3& dir, Vec3& u, Vec3& v) {
    // Crossing a nearly vertical direction with up would give almost zero, so forward is the
    // helper there.
    const Vec3 helper = std::fabs(dir.y) < 0.95f ? math::kUp : math::kForward;
    u = math::Normalized(math::Cross(dir, helper));
    v = math::Cross(dir, u);
}

// Stretches a unit box from a to b with its z axis along the piece. Half of extra sticks out at
// each end, so neighbours overlap at a bend. The points must differ, as the length divides.
void Place(Object* o, const Vec3& a, const Vec3& b, float width, float extra, const Vec3& parentScale) {
    const Vec3 d = b - a;
    const float len = math::Length(d);
    const Vec3 dir = d / len;
    Vec3 u, v;
    Across(dir, u, v);
    Transform& t = o->transform();
    t.SetPositionAndRotation((a + b) * 0.5f, math::LookRotation(dir, v));
    const Vec3 size{width, width, len + extra};
    // The box is a child of the bolt, so the parent's scale is divided out: width 0.07 under a
    // scale of 2 becomes 0.035.
    t.SetLocalScale(Vec3{size.x / parentScale.x, size.y / parentScale.y, size.z / parentScale.z});
}

}  // namespace

void LightningBolt::StrikeAt(const Vec3& target) {
    EnsureSegments();
    target_ = target;
    // Reset before Fork, which fades the lights by age; a strike during an earlier bolt starts the
    // time over.
    age_ = 0;
    sinceFork_ = 0;
    if (groundFlashes) {
        // Under the struck point, at the height the flashes were authored at (the walker's feet).
        Vec3 p = groundFlashes->position();
        groundFlashes->SetPosition(Vec3{target.x, p.y, target.z});
    }
    Fork();
    Show(true);
    Layout();
}

void LightningBolt::OnLateUpdate() {
    if (!shown_) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    age_ += dt;
    sinceFork_ += dt;
    if (age_ >= showTime) {
        Show(false);
        return;
    }
    if (sinceFork_ >= forkTime) {
        sinceFork_ = 0;
        Fork();
    }
    Layout();
}

void LightningBolt::OnDisabled() { Show(false); }

void LightningBolt::EnsureSegments() {
    // Six kinks need seven pieces. The list only grows, so lowering kinks later keeps the pieces
    // already made.
    const size_t want = static_cast<size_t>(std::max(kinks, 0)) + 1;
    while (segments_.size() < want)
        segments_.push_back({MakeSegment("BoltCore", coreMaterial), MakeSegment("BoltGlow", glowMaterial)});
}

Object* LightningBolt::MakeSegment(const char* name, const AssetRef<MaterialAsset>& material) {
    Object* o = world().CreateObject(name, &transform());
    o->SetActive(false);
    o->AddComponent<MeshFilter>()->SetShape(PrimitiveShape::Box, Vec3{1, 1, 1});
    auto* r = o->AddComponent<MeshRenderer>();
    if (material) r->materials = {material};
    r->castShadows = false;
    r->receiveShadows = false;
    return o;
}

void LightningBolt::Fork() {
    offsets_.assign(segments_.size() + 1, Vec3{0, 0, 0});
    const size_t n = segments_.size();
    for (size_t i = 1; i < n; ++i) {
        // Widest in the middle, pinned at the cloud and at the target.
        const float envelope = std::sin(math::kPi * static_cast<float>(i) / static_cast<float>(n));
        // With seven pieces and jitter 0.28, joint 1 strays at most 0.12 m on each axis (sin π/7
        // is 0.43) and joint 3 about 0.27 m.
        offsets_[i] = Vec3{random_.Range(-jitter, jitter), random_.Range(-jitter, jitter), 0} * envelope;
    }
    const float flicker = random_.Range(0.7f, 1.0f);
    const float fade = 1.0f - std::clamp(age_ / std::max(showTime, 1e-3f), 0.0f, 1.0f);
    if (cloudLight) cloudLight->SetIntensity(cloudIntensity * flicker * fade);
    if (impactLight) impactLight->SetIntensity(impactIntensity * flicker * fade);
}

Vec3 LightningBolt::origin() const {
    // Out of the cloud's side that faces the target, so the cloud does not hide the bolt.
    const Vec3 centre = transform().position();
    Vec3 flat = target_ - centre;
    flat.y = 0;
    const float reach = math::Length(flat);
    if (reach < kMinLength) return centre;
    // A target 0.5 m away sideways gives 0.4 m, one 3 m away the full edgeReach of 0.7 m, so the
    // start never passes the target.
    return centre + flat / reach * std::min(edgeReach, 0.8f * reach);
}

void LightningBolt::Layout() {
    const Vec3 from = origin();
    const Vec3 axis = target_ - from;
    const float len = math::Length(axis);
    if (len < kMinLength) return;
    const Vec3 dir = axis / len;
    Vec3 u, v;
    Across(dir, u, v);
    const size_t n = segments_.size();
    std::vector<Vec3> points(n + 1);
    for (size_t i = 0; i <= n; ++i) {
        const Vec3& o = offsets_[i];
        points[i] = from + axis * (static_cast<float>(i) / static_cast<float>(n)) + u * o.x + v * o.y;
    }
    const Vec3 scale = transform().lossyScale();
    for (size_t i = 0; i < n; ++i) {
        Place(segments_[i].core, points[i], points[i + 1], coreWidth, coreWidth, scale);
        Place(segments_[i].glow, points[i], points[i + 1], glowWidth, glowWidth * 0.5f, scale);
    }
    if (impactLight) impactLight->transform().SetPosition(target_ - dir * 0.3f);
}

void LightningBolt::Show(bool on) {
    shown_ = on;
    for (const Segment& s : segments_) {
        if (s.core) s.core->SetActive(on);
        if (s.glow) s.glow->SetActive(on);
    }
    // Only hiding touches the lights: on a strike Fork has already set them before Show is called.
    if (!on) {
        if (cloudLight) cloudLight->SetIntensity(0);
        if (impactLight) impactLight->SetIntensity(0);
    }
}

void LightningBolt::Describe(TypeBuilder<LightningBolt>& t) {
    t.Field("coreMaterial", &LightningBolt::coreMaterial);
    t.Field("glowMaterial", &LightningBolt::glowMaterial);
    t.Field("kinks", &LightningBolt::kinks);
    t.Field("jitter", &LightningBolt::jitter);
    t.Field("edgeReach", &LightningBolt::edgeReach);
    t.Field("coreWidth", &LightningBolt::coreWidth);
    t.Field("glowWidth", &LightningBolt::glowWidth);
    t.Field("showTime", &LightningBolt::showTime);
    t.Field("forkTime", &LightningBolt::forkTime);
    t.Field("cloudLight", &LightningBolt::cloudLight);
    t.Field("impactLight", &LightningBolt::impactLight);
    t.Field("cloudIntensity", &LightningBolt::cloudIntensity);
    t.Field("impactIntensity", &LightningBolt::impactIntensity);
    t.Field("groundFlashes", &LightningBolt::groundFlashes);
}

}  // namespace sw
