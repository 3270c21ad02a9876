#pragma once
// Procedural clip builders for humanoid rigs (rig_description.h): locomotion, poses, actions,
// reactions, deaths, dance and climbing, so that character controllers can be authored
// without hand-typed keyframes. Each builder samples joint angles at regular keys (smooth
// interpolation; looping clips close their seam) and returns a finalised clip that animates
// bones by child path; hips height moves by position keys. Root motion is authored as a
// velocity, or as curves for climbs. The builders know no game: hooks come from the caller
// (`hooks` at given times; gaits add `footstepHook` at each foot plant when it is not empty).
// To add hooks afterwards, call AddHook and then Finalize() again.
// Limits: bones missing from the rig are skipped; no foot locking or IK.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/rig_description.h"

namespace sw::clipgen {

// Walking and running cycles (two steps per cycle).
struct GaitParams {
    std::string name = "Walk";
    float cycle = 1.1f;          // [s] one full cycle (left and right step)
    float speed = 1.4f;          // [m/s] root velocity along the direction
    Vec2 direction{0, 1};        // (right, forward); normalised; (0, -1) walks backward
    float legSwing = 25.0f;      // [deg] hip swing each way
    float kneeBend = 40.0f;      // [deg] knee bend at mid-swing
    float armSwing = 20.0f;      // [deg] arm swing each way
    float elbowBend = 15.0f;     // [deg]
    float bob = 0.03f;           // [m] hips rise and fall
    float lean = 3.0f;           // [deg] forward lean of the spine
    float crouch = 0.0f;         // [0..1] how far down (1: deep crouch walk)
    std::string footstepHook;    // operation called at each foot plant ("" = none)
    std::vector<EventHook> hooks;
};

// Returns the run defaults of GaitParams (0.7 s cycle, 3.5 m/s, big swings, forward lean).
GaitParams RunDefaults();
// Returns a walk cycle.
std::shared_ptr<AnimationClip> Walk(const RigDescription& rig, GaitParams p = {});
// Returns a run cycle; start from RunDefaults() to tune one.
std::shared_ptr<AnimationClip> Run(const RigDescription& rig, GaitParams p = RunDefaults());

// Standing still: breathing and a slight sway; also the crouched and aiming holds.
struct PoseParams {
    std::string name = "Idle";
    float length = 3.0f;     // [s] loop length
    float breath = 2.0f;     // [deg] chest rise
    float sway = 0.01f;      // [m] side sway of the hips
    float crouch = 0.0f;     // [0..1] how far down
    bool aim = false;        // hold a weapon forward with both hands
    bool rightArmOnly = false;  // aim with the right arm only (one-handed)
    std::vector<EventHook> hooks;
};
std::shared_ptr<AnimationClip> Idle(const RigDescription& rig, PoseParams p = {});
// Returns a crouched idle (Idle with crouch 1).
std::shared_ptr<AnimationClip> Crouch(const RigDescription& rig, PoseParams p = {});
// Returns an aiming hold (Idle with aim).
std::shared_ptr<AnimationClip> Aim(const RigDescription& rig, PoseParams p = {});

// A shot from the aim pose: recoil at fireTime, back to aim by the end.
struct ShootParams {
    std::string name = "Shoot";
    float length = 0.3f;               // [s]
    float fireTime = 0.05f;            // [s]
    float recoil = 8.0f;               // [deg]
    bool rightArmOnly = false;
    bool loop = false;                 // automatic fire: loop the clip
    std::vector<std::string> fireHooks;  // operations called at fireTime
    std::vector<EventHook> hooks;
};
std::shared_ptr<AnimationClip> Shoot(const RigDescription& rig, ShootParams p = {});

// A reload: the off hand takes the magazine out and puts one in.
struct ReloadParams {
    std::string name = "Reload";
    float length = 1.6f;  // [s]
    std::vector<EventHook> hooks;  // e.g. sounds at the magazine frames, a done hook at the end
};
std::shared_ptr<AnimationClip> Reload(const RigDescription& rig, ReloadParams p = {});

// A throw, overhand (far) or underhand (close), releasing at releaseTime.
struct ThrowParams {
    std::string name = "Throw";
    float length = 1.0f;       // [s]
    float releaseTime = 0.55f; // [s]
    bool overhand = true;
    std::vector<std::string> releaseHooks;  // operations called at the release
    std::vector<EventHook> hooks;
};
std::shared_ptr<AnimationClip> Throw(const RigDescription& rig, ThrowParams p = {});

enum class HitDirection : uint8_t { Front, Back, Left, Right };
// A flinch away from a hit coming from that side, back to standing.
struct HitParams {
    std::string name = "Hit";
    float length = 0.5f;  // [s]
    HitDirection from = HitDirection::Front;
    float strength = 1.0f;  // [0..2]
    std::vector<EventHook> hooks;
};
std::shared_ptr<AnimationClip> Hit(const RigDescription& rig, HitParams p = {});

enum class DeathStyle : uint8_t { Backward, Forward, Left, Right, Collapse };
// A fall to the ground that holds its last pose.
struct DeathParams {
    std::string name = "Death";
    float length = 1.2f;  // [s]
    DeathStyle style = DeathStyle::Backward;
    float slide = 0.3f;   // [m] root displacement along the fall (authored velocity over the first half)
    std::vector<EventHook> hooks;
};
std::shared_ptr<AnimationClip> Death(const RigDescription& rig, DeathParams p = {});

// A looping dance: hips sway, arms wave, head bobs.
struct DanceParams {
    std::string name = "Dance";
    float length = 2.0f;  // [s] one loop (four beats)
    float energy = 1.0f;  // [0..2]
    std::vector<EventHook> hooks;
};
std::shared_ptr<AnimationClip> Dance(const RigDescription& rig, DanceParams p = {});

// A climb up onto a ledge (height > 0) or a drop down from one (height < 0), by root curves.
struct ClimbParams {
    std::string name = "Climb";
    float length = 1.4f;   // [s]
    float height = 1.0f;   // [m] vertical root motion; negative drops
    float forward = 0.5f;  // [m] forward root motion
    std::vector<EventHook> hooks;
};
std::shared_ptr<AnimationClip> Climb(const RigDescription& rig, ClimbParams p = {});

}  // namespace sw::clipgen
