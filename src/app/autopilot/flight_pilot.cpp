#include "app/autopilot/flight_pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "minigame/ufo_collision_checker.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

constexpr float kFlyingSpeed = 10.0f;   // [m/s] along the view: a UFO this fast is in the column
constexpr float kStrikeMargin = 1.2f;   // [m] a UFO's reach around its centre
constexpr float kRowDepth = 6.0f;       // [m] targets this close behind the nearest count as its row
constexpr float kSideReach = 0.8f;      // [m] sideways per metre ahead the column can still be moved
constexpr float kGain = 0.5f;           // share of the offset asked for per stick reading

struct SeenBox {
    uint64_t id = 0;
    Vec3 min{0}, max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    bool Contains(const Vec3& p, float margin) const {
        return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin &&
               p.z >= min.z - margin && p.z <= max.z + margin;
    }
};

bool Drawn(Object& o) {
    for (const MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>())
        if (r->enabled()) return true;
    return false;
}

SeenBox BoxOf(const Object& o, const BoxCollider& box) {
    SeenBox b{o.id(), Vec3{std::numeric_limits<float>::max()}, Vec3{std::numeric_limits<float>::lowest()}};
    const Vec3 h = box.size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = box.center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        const Vec3 w = o.transform().TransformPoint(local);
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

}  // namespace

void FlightPilot::Reset() {
    ufos_.clear();
    struck_.clear();
    taken_.clear();
}

std::optional<AxisPair> FlightPilot::Steer(World& world) {
    const ComponentIndex& index = world.componentIndex();
    std::vector<Component*> carriers;
    index.GatherAll(index.QueryOf<UFOCollisionChecker>(), carriers);
    if (carriers.empty()) return std::nullopt;
    Camera* camera = Camera::Main(world);
    if (!camera) return std::nullopt;
    Vec3 f = camera->transform().forward();
    f.y = 0;
    if (math::Length(f) < 1e-4f) return std::nullopt;
    f = math::Normalized(f);
    const Vec3 right{f.z, 0, -f.x};
    const Vec3 up = math::Normalized(camera->transform().up());
    const double now = world.clock().time();

    // The targets on screen.
    std::vector<SeenBox> targets;
    for (Object* o : world.ObjectsWithTag("Breakable")) {
        if (!o->activeInHierarchy()) continue;
        const auto* box = o->GetComponent<BoxCollider>();
        if (box && box->enabled() && Drawn(*o)) targets.push_back(BoxOf(*o, *box));
    }

    // The UFOs that advance are the column's; one seen inside a target is out of it.
    const Object* front = nullptr;
    float frontAlong = std::numeric_limits<float>::lowest();
    for (Component* c : carriers) {
        const Object& o = c->object();
        if (!o.activeInHierarchy()) continue;
        const Vec3 p = o.transform().position();
        auto [it, fresh] = ufos_.try_emplace(o.id(), Track{p, now, 0});
        Track& track = it->second;
        if (!fresh && now > track.time) {
            const float measured = math::Dot(p - track.at, f) / static_cast<float>(now - track.time);
            track.speed = track.speed * 0.5f + measured * 0.5f;
        }
        track.at = p;
        track.time = now;
        if (track.speed < kFlyingSpeed || struck_.count(o.id())) continue;
        for (const SeenBox& t : targets)
            if (t.Contains(p, kStrikeMargin)) {
                struck_.insert(o.id());
                taken_.insert(t.id);
            }
        if (struck_.count(o.id())) continue;
        const float along = math::Dot(p, f);
        if (along > frontAlong) {
            frontAlong = along;
            front = &o;
        }
    }
    if (!front) return std::nullopt;
    const Vec3 at = front->transform().position();

    // The nearest row ahead, and in it the target nearest the front UFO's line.
    const SeenBox* aim = nullptr;
    float aimAhead = 0, aimSide = 0;
    for (const SeenBox& t : targets) {
        if (taken_.count(t.id)) continue;
        const Vec3 to = t.center() - at;
        const float ahead = math::Dot(t.min - at, f) - kStrikeMargin;
        if (ahead <= 0) continue;
        const float side = std::hypot(math::Dot(to, right), to.y);
        if (side > ahead * kSideReach) continue;
        const bool nearerRow = !aim || ahead < aimAhead - kRowDepth;
        const bool sameRow = aim && std::fabs(ahead - aimAhead) <= kRowDepth;
        if (nearerRow || (sameRow && side < aimSide)) {
            aim = &t;
            aimAhead = ahead;
            aimSide = side;
        }
    }
    if (!aim) return AxisPair{};

    // The column moves by h · right + v · up per stick reading: solve for the offset.
    const Vec3 offset = aim->center() - at;
    const float v = std::fabs(up.y) > 1e-3f ? offset.y / up.y : 0.0f;
    const float h = std::fabs(right.x) > 1e-3f ? (offset.x - v * up.x) / right.x : 0.0f;
    return AxisPair{std::clamp(h * kGain, -1.0f, 1.0f), std::clamp(v * kGain, -1.0f, 1.0f)};
}

}  // namespace sw
