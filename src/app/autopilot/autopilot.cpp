#include "app/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

constexpr float kMetDistance = 2.0f;      // [m] an ally this close has seen the storm
constexpr float kThroughDistance = 3.0f;  // [m] walked past a zombie to lead the chain into it
constexpr float kLookAhead = 1.2f;        // [m] along the plan to the point steered at
constexpr float kArrived = 0.3f;          // [m]
constexpr float kHoldShort = 0.35f;       // [m] stopped before a hazard's band
constexpr float kPlanHorizon = 14.0f;     // [m] of the plan examined for hazards
constexpr float kHeadroom = 2.1f;         // [m] above the feet: higher hazards pass overhead
constexpr float kChest = 1.0f;            // [m] above the feet, where a wall stands between two characters

// Drops the height: the y of a ground vector is the world's z. Code that goes back to Vec3 has to
// put it there again.
Vec2 Ground(const Vec3& p) { return Vec2{p.x, p.z}; }

float Len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vec2 Rotated(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return Vec2{c * v.x - s * v.y, s * v.x + c * v.y};
}

// The point at arc length s along the plan.
Vec2 PointAt(const std::vector<Vec3>& pts, const std::vector<float>& along, float s) {
    // Needs along to have one entry per point, rising from 0, as PlanTo builds it. An s outside
    // the plan is held to its first or last point.
    if (pts.empty()) return Vec2{0, 0};
    if (s <= 0 || pts.size() == 1) return Ground(pts.front());
    for (size_t i = 1; i < pts.size(); ++i) {
        if (s <= along[i]) {
            const float seg = along[i] - along[i - 1];
            // Share of the segment already covered: with points 4 m apart and s = 1.2, f is 0.3. A
            // segment of almost no length takes its end point, which avoids dividing by zero.
            const float f = seg > 1e-5f ? (s - along[i - 1]) / seg : 1.0f;
            return glm::mix(Ground(pts[i - 1]), Ground(pts[i]), f);
        }
    }
    return Ground(pts.back());
}

// With no navigation service every point counts as on the mesh. Otherwise the nearest mesh point
// must also lie within tolerance when height is ignored.
bool OnMesh(NavigationService* nav, const Vec3& p, float tolerance) {
    if (!nav) return true;
    NavSampleParams q;
    q.position = p;
    q.maxDistance = tolerance;
    const NavSampleResult r = nav->FindNearestPoint(q);
    return r.found() && math::Distance(Vec3{r.position.x, 0, r.position.z}, Vec3{p.x, 0, p.z}) < tolerance;
}

}  // namespace

const char* Autopilot::Describe(Activity a) {
    switch (a) {
        case Activity::Idle: return "idle";
        case Activity::Walking: return "walking to the marker";
        case Activity::FetchingAlly: return "fetching an ally";
        case Activity::Waiting: return "waiting for a hazard to pass";
        case Activity::Crossing: return "crossing a hazard's path";
        case Activity::Evading: return "keeping away from zombies";
        case Activity::Engaging: return "drawing the foes into the allies' fire";
        case Activity::Flying: return "flying the UFOs at the targets";
    }
    return "?";
}

void Autopilot::Reset() {
    hazards_ = HazardTracker{};
    flight_.Reset();
    metAllies_.clear();
    touchAllyMet_ = shootingAllyMet_ = false;
    allySince_.clear();
    fetching_.reset();
    lastPosition_.reset();
    activity_ = Activity::Idle;
}

// The result has at least two points, and along has the same size, so callers may use along.back()
// as the walking length. Lengths are measured on the ground, without height.
Autopilot::Plan Autopilot::PlanTo(const Vec3& from, const Vec3& to, NavigationService* nav) const {
    Plan plan;
    plan.points.push_back(from);
    if (nav) {
        NavPathParams q;
        q.start = from;
        q.goal = to;
        const NavPath path = nav->FindPath(q);
        if (path.status != NavPathStatus::Invalid) {
            // Starts at the second corner because from already stands as the first point.
            for (size_t i = 1; i < path.corners.size(); ++i) plan.points.push_back(path.corners[i]);
            if (path.status == NavPathStatus::Complete) plan.points.push_back(to);
        }
    }
    // Without a service or a usable path, the plan is a straight line to the target.
    if (plan.points.size() == 1) plan.points.push_back(to);
    plan.along.assign(plan.points.size(), 0.0f);
    for (size_t i = 1; i < plan.points.size(); ++i)
        plan.along[i] = plan.along[i - 1] + Len(Ground(plan.points[i]) - Ground(plan.points[i - 1]));
    return plan;
}

std::optional<Vec3> Autopilot::ChooseTarget(const SceneView& view, NavigationService* nav, const PhysicsSystem* physics,
                                            double now) {
    const Vec2 me = Ground(view.player);
    // Allies not met yet, nearest first, while they are within a fair walk.
    std::vector<const SeenCharacter*> allies;
    for (const SeenCharacter& c : view.characters) {
        if (c.kind != SeenCharacter::Kind::SideKick && c.kind != SeenCharacter::Kind::Painter) continue;
        if (metAllies_.count(c.id)) continue;
        if (Len(Ground(c.position) - me) < kMetDistance) {
            metAllies_.insert(c.id);
            (c.kind == SeenCharacter::Kind::Painter ? touchAllyMet_ : shootingAllyMet_) = true;
            continue;
        }
        allies.push_back(&c);
    }
    std::sort(allies.begin(), allies.end(), [&](const SeenCharacter* a, const SeenCharacter* b) {
        return Len(Ground(a->position) - me) < Len(Ground(b->position) - me);
    });
    for (const SeenCharacter* a : allies) {
        auto [since, fresh] = allySince_.try_emplace(a->id, now);
        if (now - since->second > settings_.allyPatience) continue;
        const Plan p = PlanTo(view.player, Vec3{a->position.x, view.player.y, a->position.z}, nav);
        if (p.along.back() > settings_.allyReach) continue;
        fetching_ = a->id;
        return Vec3{a->position.x, view.player.y, a->position.z};
    }
    fetching_.reset();
    engaging_ = false;
    // The nearest marked volume by walking distance.
    std::optional<Vec3> best;
    float bestLength = 0;
    for (const SeenGoal& g : view.goals) {
        const Vec3 at{g.position.x, view.player.y, g.position.z};
        const float length = PlanTo(view.player, at, nav).along.back();
        if (!best || length < bestLength) {
            best = at;
            bestLength = length;
        }
    }
    if (best) return best;
    // Nothing to walk into: the fight is what stands between the storm and the next marker.
    // Draw the nearest foe within sight of the allies, without walking into its arms.
    const SeenCharacter* foe = nullptr;
    for (const SeenCharacter& c : view.characters) {
        if (c.kind != SeenCharacter::Kind::Zombie && c.kind != SeenCharacter::Kind::Enemy) continue;
        if (!foe || Len(Ground(c.position) - me) < Len(Ground(foe->position) - me)) foe = &c;
    }
    if (!foe) return std::nullopt;
    const Vec3 foeAt{foe->position.x, view.player.y, foe->position.z};
    if (foe->kind == SeenCharacter::Kind::Zombie && Walled(view.player, foeAt, physics)) {
        // Walls hold: a zombie behind one neither comes out nor is hit. Walk round to it (its
        // bites do not hurt the storm), so that it follows and the allies reach it.
        engaging_ = true;
        return foeAt;
    }
    if (foe->kind == SeenCharacter::Kind::Zombie && TouchFollowersOnly()) {
        engaging_ = true;
        return ThroughTheZombie(view, *foe);
    }
    const float standoff = foe->kind == SeenCharacter::Kind::Zombie ? settings_.zombieStandoff : settings_.enemyStandoff;
    const Vec2 toFoe = Ground(foe->position) - me;
    if (Len(toFoe) <= standoff) return std::nullopt;
    const Vec2 stop = Ground(foe->position) - toFoe / Len(toFoe) * standoff;
    engaging_ = true;
    return Vec3{stop.x, view.player.y, stop.y};
}

Vec2 Autopilot::FollowPlan(const SceneView& view, const Plan& plan, double now) {
    (void)now;
    const float total = plan.along.back();
    if (total < kArrived) return Vec2{0, 0};
    const Vec2 me = Ground(view.player);
    // Steering at a point a little ahead, not at the next corner, rounds off turns. If that point
    // coincides with the player, the end of the plan gives the direction.
    Vec2 dir = PointAt(plan.points, plan.along, std::min(kLookAhead, total)) - me;
    if (Len(dir) < 1e-4f) dir = Ground(plan.points.back()) - me;
    dir = Len(dir) > 1e-4f ? dir / Len(dir) : Vec2{0, 0};
    float deflection = 1.0f;
    activity_ = fetching_ ? Activity::FetchingAlly : engaging_ ? Activity::Engaging : Activity::Walking;

    // The nearest moving hazard whose band lies across the plan ahead.
    const float horizon = std::min(total, kPlanHorizon);
    const float step = 0.1f;
    // Timing assumes 85% of the measured speed, within limits: the initial 4 m/s gives 3.4 m/s.
    const float v = std::clamp(speed_ * 0.85f, 1.5f, 12.0f);
    float nearestIn = 1e9f;
    for (const SeenHazard& h : view.hazards) {
        if (h.kind != SeenHazard::Kind::Obstacle || !hazards_.IsMoving(h.id)) continue;
        // The sweep is the whole area the hazard covers over time, while Predict below gives its
        // place at one moment. The first finds where to be careful, the second when to go.
        const std::optional<GroundBox> sweep = hazards_.Sweep(h.id);
        if (!sweep || sweep->bottom > view.player.y + kHeadroom) continue;
        const GroundBox band = sweep->Inflated(settings_.clearance);
        float in = -1, out = -1;
        // Samples the plan every 0.1 m for the first entry into the band and the first exit after
        // it. A band still not left at the horizon is taken to end there.
        for (float s = 0; s <= horizon; s += step) {
            const bool inside = band.Contains(PointAt(plan.points, plan.along, s));
            if (inside && in < 0) in = s;
            if (!inside && in >= 0) {
                out = s;
                break;
            }
        }
        if (in < 0) continue;
        if (out < 0) out = horizon;
        // The nearest band decides, whatever order the hazards come in; a farther one cannot
        // overrule its go or stop.
        if (in > nearestIn) continue;
        // Stopping inside the band would leave the player where the hazard passes, so it keeps
        // going at full deflection.
        if (in <= 0.0f) {
            // Already in the band: get across.
            nearestIn = in;
            activity_ = Activity::Crossing;
            deflection = 1.0f;
            continue;
        }
        // Would walking on now at full speed meet it anywhere in the band?
        bool safe = true;
        const float across = out + 0.3f;
        // Walks the crossing ahead in 1/60 s steps and compares the player's place with the
        // hazard's at the same moment. With in = 2, out = 4 and v = 3.4, the moments from about
        // 0.57 s to 1.26 s are tested.
        for (float tau = 0; tau * v <= across && safe; tau += 1.0f / 60.0f) {
            const float s = tau * v;
            if (s < in - 0.05f) continue;
            const std::optional<GroundBox> at = hazards_.Predict(h.id, tau);
            // A hazard that cannot be foretold counts as blocking.
            if (!at) {
                safe = false;
                break;
            }
            if (at->bottom > view.player.y + kHeadroom) continue;
            if (at->Inflated(settings_.clearance).Contains(PointAt(plan.points, plan.along, s))) safe = false;
        }
        nearestIn = in;
        if (safe) {
            activity_ = Activity::Crossing;
            deflection = 1.0f;
        } else {
            activity_ = Activity::Waiting;
            const float room = in - kHoldShort;
            // Slows on approach and stops just short of the band: in = 1.25 leaves 0.9 m of room
            // and gives 0.6, while in = 0.4 leaves 0.05 m and gives 0.
            deflection = room > 0.1f ? std::clamp(room / 1.5f, 0.3f, 1.0f) : 0.0f;
        }
    }
    // Eases off over the last metre, but not below 0.4, so it still arrives. Taking the minimum
    // leaves a stop for a hazard in force.
    if (total < 1.0f) deflection = std::min(deflection, std::max(0.4f, total));
    return dir * deflection;
}

bool Autopilot::Walled(const Vec3& from, const Vec3& to, const PhysicsSystem* physics) const {
    if (!physics) return false;
    // A wall between: a solid collider without a body across the line at chest height.
    const Vec3 lift{0, kChest, 0};
    Vec3 way = to - from;
    way.y = 0;
    const float length = Len(Ground(way));
    if (length < 1e-3f) return false;
    RayQuery q;
    q.origin = from + lift;
    q.direction = way / length;
    q.maxDistance = length;
    for (const SceneHit& hit : physics->RayCastAll(q))
        if (hit.collider && !hit.collider->isTrigger && !hit.rigidbody) return true;
    return false;
}

Vec3 Autopilot::ThroughTheZombie(const SceneView& view, const SeenCharacter& zombie) {
    const Vec2 me = Ground(view.player);
    Vec2 on = Ground(zombie.position) - me;
    on = Len(on) > 1e-3f ? on / Len(on) : Vec2{0, 1};
    // A little to the side, so that the storm passes it and the chain's line sweeps it.
    const Vec2 past = Ground(zombie.position) + on * kThroughDistance + Vec2{-on.y, on.x} * 0.6f;
    return Vec3{past.x, view.player.y, past.y};
}

Vec2 Autopilot::KeepAwayFromZombies(const SceneView& view, Vec2 wish, const PhysicsSystem* physics) const {
    // Bites do not hurt the storm; the chain behind it is what meets the zombies.
    if (TouchFollowersOnly()) return wish;
    const Vec2 me = Ground(view.player);
    Vec2 push{0, 0};
    for (const SeenCharacter& c : view.characters) {
        if (c.kind != SeenCharacter::Kind::Zombie) continue;
        const Vec2 away = me - Ground(c.position);
        const float d = Len(away);
        if (d >= settings_.zombieComfort || d < 1e-3f) continue;
        if (Walled(view.player, Vec3{c.position.x, view.player.y, c.position.z}, physics)) continue;  // a wall keeps it
        push += away / d * ((settings_.zombieComfort - d) / settings_.zombieComfort) * 1.5f;
    }
    if (Len(push) < 1e-4f) return wish;
    Vec2 w = wish + push;
    if (Len(w) > 1.0f) w /= Len(w);
    return w;
}

Vec2 Autopilot::StayOnMesh(const SceneView& view, Vec2 wish, NavigationService* nav) const {
    const float len = Len(wish);
    if (!nav || len < 1e-3f) return wish;
    const Vec2 dir = wish / len;
    // Tries the wished direction first, then ever larger turns to alternate sides, up to about 120
    // degrees. The first whose probe 0.8 m ahead is on the mesh wins and keeps the wish's length;
    // if none is, the player stands still.
    for (float turn : {0.0f, 0.35f, -0.35f, 0.7f, -0.7f, 1.05f, -1.05f, 1.4f, -1.4f, 2.1f, -2.1f}) {
        const Vec2 d = Rotated(dir, turn);
        const Vec3 probe = view.player + Vec3{d.x, 0, d.y} * 0.8f;
        if (OnMesh(nav, probe, 0.3f)) return d * len;
    }
    return Vec2{0, 0};
}

AxisPair Autopilot::ToJoystick(const SceneView& view, Vec2 wish) {
    const Vec3 f = view.cameraForward;
    // The movement is camera-relative: right·h + forward·v, right = (f.z, 0, -f.x).
    const float h = wish.x * f.z - wish.y * f.x;
    const float v = wish.x * f.x + wish.y * f.z;
    return AxisPair{std::clamp(h, -1.0f, 1.0f), std::clamp(v, -1.0f, 1.0f)};
}

AxisPair Autopilot::Steer(World& world) {
    if (const std::optional<AxisPair> stick = flight_.Steer(world)) {
        activity_ = Activity::Flying;
        return *stick;
    }
    const SceneView view = SceneView::Look(world, candidates_);
    const double now = world.clock().time();
    hazards_.Observe(view.hazards, now);
    if (!view.hasPlayer) {
        activity_ = Activity::Idle;
        lastPosition_.reset();
        return AxisPair{};
    }
    // How fast the storm walks when pushed all the way.
    if (lastPosition_ && now > lastTime_ && lastDeflection_ > 0.9f) {
        const float measured = Len(Ground(view.player) - Ground(*lastPosition_)) / float(now - lastTime_);
        if (measured > 0.5f && measured < 20.0f) speed_ += (measured - speed_) * 0.05f;
    }
    lastPosition_ = view.player;
    lastTime_ = now;

    NavigationService* nav = world.GetService<NavigationService>();
    Vec2 wish{0, 0};
    const PhysicsSystem* physics = world.GetSystem<PhysicsSystem>();
    const std::optional<Vec3> target = ChooseTarget(view, nav, physics, now);
    if (target) {
        wish = FollowPlan(view, PlanTo(view.player, *target, nav), now);
    } else {
        activity_ = Activity::Idle;
    }
    const Vec2 evaded = KeepAwayFromZombies(view, wish, physics);
    if (evaded != wish) {
        activity_ = Activity::Evading;
        wish = StayOnMesh(view, evaded, nav);
    }
    lastDeflection_ = Len(wish);
    return ToJoystick(view, wish);
}

}  // namespace sw
