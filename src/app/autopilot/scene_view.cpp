#include "app/autopilot/scene_view.h"

#include "app/autopilot/scene_candidates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/side_kick_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/kill_player.h"

namespace sw {

namespace {

// Visits o and its active descendants; stops when visit returns false.
template <class F>
bool VisitActive(Object& o, F&& visit) {
    // An inactive object hides its whole subtree, but the walk goes on with its siblings. False is
    // kept for ending the entire walk.
    if (!o.activeInHierarchy()) return true;
    if (!visit(o)) return false;
    for (Transform* c : o.transform().children())
        if (!VisitActive(c->object(), visit)) return false;
    return true;
}

// The ground box of a box volume as it stands now (its eight corners, turned and scaled).
GroundBox BoxOf(const BoxCollider& box) {
    // The limits start inverted, so the first corner sets them all. The result is the upright box
    // around the turned one: a 1 m square turned by 45 degrees covers about 1.41 m each way.
    const Transform& t = box.transform();
    GroundBox g;
    g.min = Vec2{std::numeric_limits<float>::max()};
    g.max = Vec2{std::numeric_limits<float>::lowest()};
    g.bottom = std::numeric_limits<float>::max();
    g.top = std::numeric_limits<float>::lowest();
    const Vec3 h = box.size * 0.5f;
    // The three bits of i choose the sign on each axis: i = 5 is the corner at +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = box.center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        const Vec3 w = t.TransformPoint(local);
        g.min = glm::min(g.min, Vec2{w.x, w.z});
        g.max = glm::max(g.max, Vec2{w.x, w.z});
        g.bottom = std::min(g.bottom, w.y);
        g.top = std::max(g.top, w.y);
    }
    return g;
}

// A volume shows a marker when something under it is drawn.
bool ShowsMarker(Object& volume) {
    bool shown = false;
    VisitActive(volume, [&](Object& o) {
        // The volume's own renderer does not count, only one below it. The walk ends at the first
        // one found.
        if (&o != &volume && o.GetComponent<MeshRenderer>()) shown = true;
        return !shown;
    });
    return shown;
}

// Whether a character still stands: a fallen body (its capsule gone slack) is no foe and no ally.
bool Standing(const Object& o) {
    // A character without a capsule counts as standing.
    const auto* capsule = o.GetComponent<CapsuleCollider>();
    return !capsule || capsule->enabled();
}

// The tag chain gives an object at most one role, but the kill test at the end stands apart from
// it. An obstacle that also kills is therefore listed twice under the same id.
void LookAt(Object& o, SceneView& view) {
    // The first player met in the walk is kept; a later one falls through to the tests below.
    if (o.CompareTag("Player") && !view.hasPlayer) {
        view.hasPlayer = true;
        view.playerId = o.id();
        view.player = o.transform().position();
    } else if (o.CompareTag("ST") || o.CompareTag("AO")) {
        // A closed next-stage volume shows no marker; an event volume is marked when it matters.
        if (auto* box = o.GetComponent<BoxCollider>(); box && box->enabled() && ShowsMarker(o)) {
            // The goal's position is the box centre in world space, which can lie away from the
            // object's own origin.
            view.goals.push_back(SeenGoal{o.CompareTag("ST") ? SeenGoal::Kind::NextStage : SeenGoal::Kind::Event, o.id(),
                                          o.transform().TransformPoint(box->center), BoxOf(*box)});
        }
    } else if (o.CompareTag("Obstacle")) {
        if (auto* box = o.GetComponent<BoxCollider>(); box && box->enabled())
            view.hazards.push_back(SeenHazard{SeenHazard::Kind::Obstacle, o.id(), BoxOf(*box)});
    } else if ((o.CompareTag("Zombie") || o.CompareTag("Enemy") || o.CompareTag("SideKick")) && !Standing(o)) {
        // Returning here also skips the kill test below, so a fallen body is not listed as a
        // hazard either.
        return;
    } else if (o.CompareTag("Zombie")) {
        view.characters.push_back(SeenCharacter{SeenCharacter::Kind::Zombie, o.id(), o.transform().position()});
    } else if (o.CompareTag("Enemy")) {
        view.characters.push_back(SeenCharacter{SeenCharacter::Kind::Enemy, o.id(), o.transform().position()});
    } else if (o.CompareTag("Painter")) {
        view.characters.push_back(SeenCharacter{SeenCharacter::Kind::Painter, o.id(), o.transform().position()});
    } else if (o.CompareTag("SideKick") || o.GetComponent<SideKickController>()) {
        view.characters.push_back(SeenCharacter{SeenCharacter::Kind::SideKick, o.id(), o.transform().position()});
    }
    if (o.GetComponent<KillPlayer>()) {
        if (auto* box = o.GetComponent<BoxCollider>(); box && box->enabled())
            view.hazards.push_back(SeenHazard{SeenHazard::Kind::KillVolume, o.id(), BoxOf(*box)});
    }
}

void LookThroughCamera(const World& world, SceneView& view) {
    if (Camera* cam = Camera::Main(const_cast<World&>(world))) {
        Vec3 f = cam->transform().forward();
        f.y = 0;
        if (math::Length(f) > 1e-4f) view.cameraForward = math::Normalized(f);
    }
}

}  // namespace

GroundBox GroundBox::Inflated(float margin) const {
    // The margin applies to x and z only; bottom and top stay as they are.
    GroundBox g = *this;
    g.min -= Vec2{margin};
    g.max += Vec2{margin};
    return g;
}

// Height is ignored and the edges count as inside. The y of p holds world z.
bool GroundBox::Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

// Each axis gives how far p lies beyond the nearer edge, or 0 between the edges. For a box from
// (0, 0) to (2, 2) and p = (5, 6) the parts are 3 and 4, so the distance is 5.
float GroundBox::DistanceTo(Vec2 p) const {
    const float dx = std::max({min.x - p.x, 0.0f, p.x - max.x});
    const float dz = std::max({min.y - p.y, 0.0f, p.y - max.y});
    return std::sqrt(dx * dx + dz * dz);
}

SceneView SceneView::Look(const World& world) {
    SceneView view;
    for (Object* root : world.Roots()) {
        if (!root->activeInHierarchy()) continue;
        VisitActive(*root, [&](Object& o) {
            LookAt(o, view);
            return true;
        });
    }
    LookThroughCamera(world, view);
    return view;
}

SceneView SceneView::Look(const World& world, SceneCandidates& candidates) {
    // The candidates are in walk order and an object is walked exactly when it is active in
    // the hierarchy, so this sees what the walk above sees, in the same order.
    SceneView view;
    for (Object* o : candidates.Of(world))
        if (o->activeInHierarchy()) LookAt(*o, view);
    LookThroughCamera(world, view);
    return view;
}

}  // namespace sw
