#pragma once
// The autopilot: plays a level as a person holding the joystick would. Each frame it looks
// at the screen (SceneView), walks along the navigation mesh to the nearest glowing volume
// (the next-stage marker, an event marker), first stepping up to the sidekicks and
// painters it has not met so that they join, keeps its distance from zombies while its
// allies fire (drawing the foes within their range when nothing else is marked, and walking
// round to a zombie a wall keeps from it), and times its crossing of swinging and sliding obstacles: it stops short of
// the band a hazard sweeps and goes when the hazard, foretold one period ahead, will stay
// clear of its way until it is across. It knows no level and reads no game counter.
// Its answer is the joystick, camera-relative, as the player's movement expects it.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/autopilot/flight_pilot.h"
#include "app/autopilot/hazard_tracker.h"
#include "app/autopilot/scene_candidates.h"
#include "app/autopilot/scene_view.h"
#include "platform/input/input_types.h"

namespace sw {

class NavigationService;
class PhysicsSystem;
class World;

struct AutopilotSettings {
    float clearance = 0.85f;      // [m] kept between the storm's centre and a hazard's edge
    float allyReach = 30.0f;      // [m] of walking an ally may be away to be fetched
    float zombieComfort = 5.0f;   // [m] the distance kept from zombies
    float zombieStandoff = 7.0f;  // [m] approached to draw a zombie's attention
    float enemyStandoff = 9.0f;   // [m] approached to bring an armed enemy within the allies' range
    double allyPatience = 12.0;   // [s] spent fetching one ally before giving up on it
};

class Autopilot {
public:
    explicit Autopilot(AutopilotSettings settings = {}) : settings_(settings) {}

    // Looks at the world and returns this frame's joystick.
    AxisPair Steer(World& world);
    // Forgets what was learned of the level (allies met, hazards watched).
    void Reset();

    // What the autopilot is doing, for logs and tests.
    enum class Activity { Idle, Walking, FetchingAlly, Waiting, Crossing, Evading, Engaging, Flying };
    Activity activity() const { return activity_; }
    // Turns a wished ground direction (x, z; length = deflection) into the camera-relative joystick.
    static AxisPair ToJoystick(const SceneView& view, Vec2 wish);
    // Names an activity ("walking", "waiting for a hazard", ...).
    static const char* Describe(Activity activity);

private:
    struct Plan {
        std::vector<Vec3> points;  // from the storm to the target, on the mesh where possible
        std::vector<float> along;  // arc length at each point [m]
    };
    std::optional<Vec3> ChooseTarget(const SceneView& view, NavigationService* nav, const PhysicsSystem* physics, double now);
    Plan PlanTo(const Vec3& from, const Vec3& to, NavigationService* nav) const;
    // The joystick direction (ground x, z; length = deflection) along the plan, timed
    // around the moving hazards.
    Vec2 FollowPlan(const SceneView& view, const Plan& plan, double now);
    // The wish pushed away from zombies that could reach the storm (not those behind a wall).
    Vec2 KeepAwayFromZombies(const SceneView& view, Vec2 wish, const PhysicsSystem* physics) const;
    // With only unarmed followers met (they kill a zombie by touching it), the point past the
    // zombie the storm walks to, so that the zombie turns after it into the chain behind.
    static Vec3 ThroughTheZombie(const SceneView& view, const SeenCharacter& zombie);
    bool TouchFollowersOnly() const { return touchAllyMet_ && !shootingAllyMet_; }
    // Whether a wall (static geometry) stands between two characters' feet.
    bool Walled(const Vec3& from, const Vec3& to, const PhysicsSystem* physics) const;
    Vec2 StayOnMesh(const SceneView& view, Vec2 wish, NavigationService* nav) const;

    AutopilotSettings settings_;
    SceneCandidates candidates_;
    HazardTracker hazards_;
    FlightPilot flight_;  // a column of UFOs on screen takes the stick
    Activity activity_ = Activity::Idle;
    std::unordered_set<uint64_t> metAllies_;
    bool touchAllyMet_ = false;     // a follower of the chain ("Painter") has been met
    bool shootingAllyMet_ = false;  // a sidekick has been met
    std::unordered_map<uint64_t, double> allySince_;  // when fetching each ally began [s]
    std::optional<uint64_t> fetching_;
    bool engaging_ = false;
    // Measured walking speed [m/s], and the last position it was measured from.
    float speed_ = 4.0f;
    std::optional<Vec3> lastPosition_;
    double lastTime_ = 0;
    float lastDeflection_ = 0;
};

}  // namespace sw
