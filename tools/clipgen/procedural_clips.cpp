/*
 * Turns small parameter structs into animation clips for a humanoid rig. A builder describes its
 * motion as a function from time to a Pose, made of per-bone angle offsets from the rest pose plus
 * a hips offset: the looping motions use sine waves, Shoot a recoil curve, and the other actions a
 * list of key poses eased by EvaluateKeyed. Sample runs that function at chosen times and writes
 * the tracks. Travel through the world goes into root velocity or root motion instead of the pose.
 * Event hooks follow, and Finalize comes last.
 */
#include "clipgen/procedural_clips.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sw::clipgen {

namespace {

constexpr float kTau = 2.0f * math::kPi;
constexpr float kStillAngle = 1e-3f;  // [deg] a bone whose angles stay below this gets no track

// Joint angles of one moment: per bone an Euler delta from the rest pose, and a hips offset.
struct Pose {
    // Indexed by the rig's bone index. Sample sizes it before calling a pose function, and Add
    // relies on that because it checks only for a missing bone.
    std::vector<Vec3> euler;
    // In metres, added to the hips' rest position when the track is written.
    Vec3 hips{0};
};

// The humanoid's bones by role (-1 when the rig lacks one). Side 0 is left, 1 right.
struct Bones {
    int hips, spine, chest, head;
    int upperArm[2], lowerArm[2], hand[2], upperLeg[2], lowerLeg[2], foot[2];
    float scale;  // rig height / 1.8 m

    explicit Bones(const RigDescription& r) {
        hips = r.Find("Hips");
        spine = r.Find("Spine");
        chest = r.Find("Chest");
        head = r.Find("Head");
        const char* sides[2] = {".L", ".R"};
        for (int s = 0; s < 2; ++s) {
            upperArm[s] = r.Find(std::string("UpperArm") + sides[s]);
            lowerArm[s] = r.Find(std::string("LowerArm") + sides[s]);
            hand[s] = r.Find(std::string("Hand") + sides[s]);
            upperLeg[s] = r.Find(std::string("UpperLeg") + sides[s]);
            lowerLeg[s] = r.Find(std::string("LowerLeg") + sides[s]);
            foot[s] = r.Find(std::string("Foot") + sides[s]);
        }
        // A hips height of 0.95 m counts as scale 1, so hips resting at 1.9 m give 2. Distances in
        // the poses are multiplied by this; angles need no scaling.
        scale = hips >= 0 ? r.bones()[static_cast<size_t>(hips)].restPosition.y / 0.95f : 1.0f;
        // Written as a negated comparison so that NaN is replaced too, along with zero and
        // negative values.
        if (!(scale > 0)) scale = 1.0f;
    }
};

// Adds v to a bone's angles (nothing for a missing bone).
void Add(Pose& p, int bone, const Vec3& v) {
    // Angles are summed per component and not composed as rotations, so layers such as breathing,
    // crouch and aim can be added in any order with the same result, up to rounding.
    if (bone >= 0) p.euler[static_cast<size_t>(bone)] += v;
}

// Eases from 0 to 1 between a and b with zero slope at both ends; a quarter of the way gives
// 0.0625 * 2.5 = 0.156.
float Smoothstep(float a, float b, float x) {
    // Equal edges act as a step, which avoids dividing by zero. Shoot depends on this when the
    // recoil peak falls on the end of the clip.
    if (b <= a) return x >= b ? 1.0f : 0.0f;
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

using PoseFn = std::function<void(float t, Pose& pose)>;

// Samples fn at the given times into a clip of rotation tracks (and hips position keys).
std::shared_ptr<AnimationClip> Sample(const RigDescription& rig, const std::string& name, float length, bool loop,
                                      const std::vector<float>& times, const PoseFn& fn) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    size_t nb = rig.bones().size();
    // All poses are evaluated before any track is made, because whether a bone gets a track
    // depends on all its samples.
    std::vector<Pose> poses(times.size());
    for (size_t i = 0; i < times.size(); ++i) {
        poses[i].euler.assign(nb, Vec3{0});
        fn(times[i], poses[i]);
    }
    for (size_t b = 0; b < nb; ++b) {
        // This means "leaves the rest pose at some sample", not "changes over time": a bone held
        // at a constant offset still needs its track, or it would lose the offset.
        bool moves = false;
        for (const auto& p : poses)
            if (glm::length(p.euler[b]) > kStillAngle) moves = true;
        if (!moves) continue;
        const RigBone& bone = rig.bones()[b];
        Curve& c = clip->AddTrack(PropertyBinding{rig.PathOf(static_cast<int>(b)), PropertyKind::LocalRotation, "", ""});
        Quat rest = math::FromEuler(bone.restEuler);
        for (size_t i = 0; i < times.size(); ++i) {
            // The offset is multiplied on the right, so it turns the bone about its own axes as
            // they stand in the rest pose. Swapping the factors would turn it about the parent's
            // axes. The key stores the full local rotation, not the offset.
            Quat q = rest * math::FromEuler(poses[i].euler[b]);
            c.AddKey(times[i], Vec4{q.x, q.y, q.z, q.w}, Interpolation::Smooth);
        }
    }
    int hips = rig.Find("Hips");
    bool hipsMove = false;
    for (const auto& p : poses)
        if (glm::length(p.hips) > 1e-5f) hipsMove = true;
    if (hips >= 0 && hipsMove) {
        Curve& c = clip->AddTrack(PropertyBinding{rig.PathOf(hips), PropertyKind::LocalPosition, "", ""});
        // Position keys hold the full local position, so the rest position must be added back to
        // the offset.
        Vec3 rest = rig.bones()[static_cast<size_t>(hips)].restPosition;
        for (size_t i = 0; i < times.size(); ++i) c.AddKey(times[i], Vec4{rest + poses[i].hips, 0}, Interpolation::Smooth);
    }
    return clip;
}

// Returns segments + 1 evenly spaced times including both ends, so a loop gets a last key that
// matches its first. A length of 4 with 8 segments gives 0, 0.5, 1 and so on up to 4. The segment
// count must not be zero.
std::vector<float> Uniform(float length, int segments) {
    std::vector<float> t;
    for (int i = 0; i <= segments; ++i) t.push_back(length * static_cast<float>(i) / static_cast<float>(segments));
    return t;
}

// Times are passed on as given, without clamping to the clip.
void AddHooks(AnimationClip& clip, const std::vector<EventHook>& hooks) {
    for (const auto& h : hooks) clip.AddHook(h.time, h.operation, h.argument);
}

// A sequence of held poses at fractions of the clip, eased between (smoothstep).
struct KeyPose {
    // Must ascend through the list; the lists in this file begin at 0 and end at 1.
    float at;  // [0..1] fraction of the length
    // Left empty, it stands for the rest pose.
    std::function<void(Pose&)> pose;
};

// Finds the segment containing u and blends its two poses, overwriting out. The list must not be
// empty, and out.euler must already have the rig's size, since the bone count is taken from it.
void EvaluateKeyed(const std::vector<KeyPose>& keys, float u, Pose& out) {
    size_t nb = out.euler.size();
    // A key's pose is built from zero, so nothing carries over from the key before it; whatever
    // should persist has to be repeated in the next key.
    auto poseAt = [&](size_t i) {
        Pose p;
        p.euler.assign(nb, Vec3{0});
        if (keys[i].pose) keys[i].pose(p);
        return p;
    };
    // A u exactly on a key stays in the segment that ends there, where the blend factor is 1. With
    // keys at 0, 0.2 and 0.55, u = 0.2 gives i = 0 and the full second pose. Beyond the last key,
    // the last pose is held.
    size_t i = 0;
    while (i + 1 < keys.size() && u > keys[i + 1].at) ++i;
    if (i + 1 >= keys.size()) {
        out = poseAt(keys.size() - 1);
        return;
    }
    Pose a = poseAt(i), b = poseAt(i + 1);
    // Easing is done per segment, so the motion comes to rest at each key.
    float f = Smoothstep(keys[i].at, keys[i + 1].at, u);
    for (size_t k = 0; k < nb; ++k) out.euler[k] = a.euler[k] + (b.euler[k] - a.euler[k]) * f;
    out.hips = a.hips + (b.hips - a.hips) * f;
}

std::vector<float> KeyTimes(const std::vector<KeyPose>& keys, float length, int extraPerSegment) {
    std::vector<float> t;
    for (size_t i = 0; i < keys.size(); ++i) {
        t.push_back(keys[i].at * length);
        if (i + 1 < keys.size())
            for (int e = 1; e <= extraPerSegment; ++e)
                t.push_back((keys[i].at + (keys[i + 1].at - keys[i].at) * e / (extraPerSegment + 1)) * length);
    }
    return t;
}

// Standing aim: weapon held forward with the right arm, the left hand under it.
void AimPose(const Bones& b, Pose& p, bool rightArmOnly, float amount = 1.0f) {
    Add(p, b.upperArm[1], Vec3{-85, 0, 0} * amount);
    Add(p, b.lowerArm[1], Vec3{-10, 0, 0} * amount);
    // When aiming with one hand, the left arm keeps whatever the layers beneath gave it.
    if (!rightArmOnly) {
        Add(p, b.upperArm[0], Vec3{-70, 0, 35} * amount);
        Add(p, b.lowerArm[0], Vec3{-40, 0, 0} * amount);
    }
    Add(p, b.head, Vec3{5, 0, 0} * amount);
}

// Bent legs and a lower hips; depth 0..1.
void CrouchPose(const Bones& b, Pose& p, float depth) {
    // Lets callers pass their crouch value without testing it, since zero or less changes nothing.
    if (depth <= 0) return;
    // Subtracted from the current offset, so a gait's bob survives. Half depth at scale 1 lowers
    // the hips by 0.19 m.
    p.hips.y -= 0.38f * b.scale * depth;
    p.hips.z -= 0.08f * b.scale * depth;
    // Thigh, shin and foot pitches of -75, 105 and -30 add up to zero, so the crouch does not tilt
    // the foot at any depth. Changing one of them means rebalancing the others.
    for (int s = 0; s < 2; ++s) {
        Add(p, b.upperLeg[s], Vec3{-75, 0, 0} * depth);
        Add(p, b.lowerLeg[s], Vec3{105, 0, 0} * depth);
        Add(p, b.foot[s], Vec3{-30, 0, 0} * depth);
    }
    Add(p, b.spine, Vec3{20, 0, 0} * depth);
}

// Makes the direction a unit vector, so its length does not affect the speed: [0, -2] walks like
// [0, -1]. A zero direction becomes forward. The cycle gets a lower limit because the phase is
// divided by it.
GaitParams Normalised(GaitParams p) {
    float len = glm::length(p.direction);
    p.direction = len > 1e-5f ? p.direction / len : Vec2{0, 1};
    p.cycle = std::max(p.cycle, 0.05f);
    return p;
}

// Builds one full stride for walking and running alike. Both sides follow the same waves half a
// cycle apart, and the direction splits the leg swing into a forward part (y) and a sideways part
// (x).
std::shared_ptr<AnimationClip> Gait(const RigDescription& rig, GaitParams p) {
    p = Normalised(p);
    Bones b(rig);
    const Vec2 d = p.direction;
    auto fn = [&](float t, Pose& pose) {
        float phi = kTau * t / p.cycle;
        for (int s = 0; s < 2; ++s) {
            float ph = phi + static_cast<float>(s) * math::kPi;
            float swing = std::sin(ph);
            // Positive while the leg moves in the direction of travel, which is when it has to
            // clear the ground. It is zero for the other half of the cycle, so the knee then keeps
            // its slight 5 degree bend.
            float swingPhase = std::max(0.0f, std::cos(ph));
            float hipX = -p.legSwing * swing * d.y;
            float hipZ = p.legSwing * 0.6f * swing * d.x;
            // Squaring gathers the bend around the middle of the swing. With a kneeBend of 95 the
            // knee peaks at 100 degrees but is at 28.75 when swingPhase is 0.5.
            float knee = 5.0f + p.kneeBend * swingPhase * swingPhase;
            Add(pose, b.upperLeg[s], Vec3{hipX, 0, hipZ});
            Add(pose, b.lowerLeg[s], Vec3{knee, 0, 0});
            // The foot takes back half of the pitch that thigh and shin add up to.
            Add(pose, b.foot[s], Vec3{-0.5f * (hipX + knee), 0, 0});
            float side = s == 0 ? -1.0f : 1.0f;
            // The arm swings against the leg on its own side. The leg's pitch changes sign with
            // d.y, so the arm's must flip as well when walking backwards. The constant 6 degrees
            // hold the arms away from the body.
            Add(pose, b.upperArm[s], Vec3{p.armSwing * swing * (d.y >= 0 ? 1.0f : -1.0f), 0, 6.0f * side});
            Add(pose, b.lowerArm[s], Vec3{-p.elbowBend * (1.0f + 0.3f * swing), 0, 0});
        }
        // Two rises per cycle, one per step: highest when the legs pass each other and lowest at
        // the quarter points, when they are furthest apart.
        pose.hips.y += p.bob * b.scale * std::cos(2.0f * phi);
        Add(pose, b.hips, Vec3{0, 6.0f * std::sin(phi) * d.y, 0});
        // Spine and chest together turn back 7 degrees against the hips' 6, so the shoulders twist
        // slightly the other way. The twist is scaled by d.y and vanishes in a purely sideways
        // gait.
        Add(pose, b.spine, Vec3{p.lean, -3.0f * std::sin(phi) * d.y, 0});
        Add(pose, b.chest, Vec3{0, -4.0f * std::sin(phi) * d.y, 0});
        Add(pose, b.head, Vec3{-0.5f * p.lean, 3.0f * std::sin(phi) * d.y, 0});  // keeps the gaze steady
        CrouchPose(b, pose, p.crouch);
    };
    // Sixteen segments put samples exactly on the quarter points, where the leg swing peaks and
    // the footsteps fire.
    auto clip = Sample(rig, p.name, p.cycle, true, Uniform(p.cycle, 16), fn);
    // The poses step in place; the travel is stored here. A speed of 3.5 with direction [0, -1]
    // gives (0, 0, -3.5).
    clip->SetRootVelocity(Vec3{d.x, 0, d.y} * p.speed);
    if (!p.footstepHook.empty()) {
        // At a quarter of the cycle the left leg is at its furthest in the direction of travel,
        // and at three quarters the right one is. With a cycle of 0.7 the steps fall at 0.175 and
        // 0.525 s.
        clip->AddHook(p.cycle * 0.25f, p.footstepHook);
        clip->AddHook(p.cycle * 0.75f, p.footstepHook);
    }
    AddHooks(*clip, p.hooks);
    clip->Finalize();
    return clip;
}

}  // namespace

// --- Locomotion ---

std::shared_ptr<AnimationClip> Walk(const RigDescription& rig, GaitParams p) { return Gait(rig, std::move(p)); }

// Run does not apply these values itself, so a caller must start from them, as the tool does.
// Fields not set here keep the GaitParams defaults.
GaitParams RunDefaults() {
    GaitParams p;
    p.name = "Run";
    p.cycle = 0.7f;
    p.speed = 3.5f;
    p.legSwing = 45.0f;
    p.kneeBend = 95.0f;
    p.armSwing = 40.0f;
    p.elbowBend = 80.0f;
    p.bob = 0.06f;
    p.lean = 12.0f;
    return p;
}

std::shared_ptr<AnimationClip> Run(const RigDescription& rig, GaitParams p) { return Gait(rig, std::move(p)); }

// --- Holds ---

std::shared_ptr<AnimationClip> Idle(const RigDescription& rig, PoseParams p) {
    // Also serves Crouch and Aim, which adjust the parameters and call this function.
    Bones b(rig);
    p.length = std::max(p.length, 0.1f);
    auto fn = [&](float t, Pose& pose) {
        // One whole sine wave over the clip, so the end meets the start and the loop does not
        // jump.
        float w = kTau * t / p.length;
        Add(pose, b.chest, Vec3{-p.breath * std::sin(w), 0, 0});
        // Gives back half of the chest's pitch so that the head moves less than the chest.
        Add(pose, b.head, Vec3{0.5f * p.breath * std::sin(w), 0, 0});
        pose.hips.x += p.sway * b.scale * std::sin(w);
        for (int s = 0; s < 2; ++s) {
            float side = s == 0 ? -1.0f : 1.0f;
            Add(pose, b.upperArm[s], Vec3{0, 0, (4.0f + 0.5f * p.breath * std::sin(w)) * side});
            Add(pose, b.lowerArm[s], Vec3{-8.0f, 0, 0});
        }
        // Crouch and aim are added on top of the breathing. The right forearm, for example, ends
        // at -8 - 10 = -18 degrees when aiming.
        CrouchPose(b, pose, p.crouch);
        if (p.aim) AimPose(b, pose, p.rightArmOnly);
    };
    auto clip = Sample(rig, p.name, p.length, true, Uniform(p.length, 8), fn);
    AddHooks(*clip, p.hooks);
    clip->Finalize();
    return clip;
}

std::shared_ptr<AnimationClip> Crouch(const RigDescription& rig, PoseParams p) {
    if (p.name == "Idle") p.name = "Crouch";
    // A depth of zero or less becomes a full crouch; a positive depth is kept.
    p.crouch = p.crouch > 0 ? p.crouch : 1.0f;
    return Idle(rig, std::move(p));
}

std::shared_ptr<AnimationClip> Aim(const RigDescription& rig, PoseParams p) {
    if (p.name == "Idle") p.name = "Aim";
    p.aim = true;
    // Applies to a breath value set by the caller too: 2 becomes 1.
    p.breath *= 0.5f;
    return Idle(rig, std::move(p));
}

// --- Actions ---

std::shared_ptr<AnimationClip> Shoot(const RigDescription& rig, ShootParams p) {
    Bones b(rig);
    p.length = std::max(p.length, 0.05f);
    // Keeps the fire hook inside the clip and the sample times below in ascending order.
    p.fireTime = std::clamp(p.fireTime, 0.0f, p.length);
    // The recoil takes 0.04 s to build up, or less if the clip ends first.
    float peak = std::min(p.length, p.fireTime + 0.04f);
    // Recoil strength over time: zero before the shot, up to 1 at the peak, then back to 0 at the
    // end, so a looping clip closes on the plain aim pose. If the peak is the end itself,
    // Smoothstep's equal-edge case still brings the last sample to 0.
    auto kick = [&](float t) {
        if (t < p.fireTime) return 0.0f;
        if (t < peak) return Smoothstep(p.fireTime, peak, t);
        return 1.0f - Smoothstep(peak, p.length, t);
    };
    auto fn = [&](float t, Pose& pose) {
        AimPose(b, pose, p.rightArmOnly);
        // Recoil in degrees for the right upper arm; the other bones take a share. A recoil of 10
        // adds 5 to the forearm, 7 to the left arm, 4 to the chest and 3 to the head.
        float k = kick(t) * p.recoil;
        Add(pose, b.upperArm[1], Vec3{-k, 0, 0});
        Add(pose, b.lowerArm[1], Vec3{-0.5f * k, 0, 0});
        if (!p.rightArmOnly) Add(pose, b.upperArm[0], Vec3{-0.7f * k, 0, 0});
        Add(pose, b.chest, Vec3{-0.4f * k, 0, 0});
        Add(pose, b.head, Vec3{-0.3f * k, 0, 0});
    };
    // Samples sit where the recoil curve changes, because even spacing could miss so short a kick.
    // A length of 0.1 with a fireTime of 0.02 gives 0, 0.02, 0.06, 0.08 and 0.1.
    std::vector<float> times{0.0f, p.fireTime, peak, (peak + p.length) * 0.5f, p.length};
    // A fireTime of 0, or a peak at the end, repeats a time and would give two keys at one moment.
    // The list ascends, so equal times are neighbours and unique finds them.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    auto clip = Sample(rig, p.name, p.length, p.loop, times, fn);
    for (const auto& op : p.fireHooks) clip->AddHook(p.fireTime, op);
    AddHooks(*clip, p.hooks);
    clip->Finalize();
    return clip;
}

// The right arm lowers the weapon while the left hand goes from it to the hip and back. The clip
// begins and ends in the two-handed aim pose, so it joins an aiming clip at both ends.
std::shared_ptr<AnimationClip> Reload(const RigDescription& rig, ReloadParams p) {
    Bones b(rig);
    p.length = std::max(p.length, 0.2f);
    auto lowered = [&b](Pose& q) {
        Add(q, b.upperArm[1], Vec3{-55, 0, 10});
        Add(q, b.lowerArm[1], Vec3{-40, 0, 0});
        Add(q, b.head, Vec3{15, 0, 0});
    };
    // Captures lowered by value and the bones by reference; b lives until sampling is done.
    auto handAtGun = [&b, lowered](Pose& q) {
        lowered(q);
        Add(q, b.upperArm[0], Vec3{-45, 0, 30});
        Add(q, b.lowerArm[0], Vec3{-70, 0, 0});
    };
    auto handAtHip = [&b, lowered](Pose& q) {
        lowered(q);
        Add(q, b.upperArm[0], Vec3{10, 0, -10});
        Add(q, b.lowerArm[0], Vec3{-25, 0, 0});
    };
    // The hip pose appears twice in order to hold it: in a 2 s clip the hand rests there from 0.6
    // to 1.1 s.
    std::vector<KeyPose> keys{
        {0.0f, [&b](Pose& q) { AimPose(b, q, false); }},
        {0.15f, handAtGun},
        {0.3f, handAtHip},
        {0.55f, handAtHip},
        {0.75f, handAtGun},
        {1.0f, [&b](Pose& q) { AimPose(b, q, false); }},
    };
    auto clip = Sample(rig, p.name, p.length, false, KeyTimes(keys, p.length, 1),
                       [&](float t, Pose& pose) { EvaluateKeyed(keys, t / p.length, pose); });
    AddHooks(*clip, p.hooks);
    clip->Finalize();
    return clip;
}

std::shared_ptr<AnimationClip> Throw(const RigDescription& rig, ThrowParams p) {
    Bones b(rig);
    p.length = std::max(p.length, 0.2f);
    // The limits keep the key fractions in ascending order with room on both sides of the release.
    // An r of 0.5 puts the keys at 0, 0.3, 0.5, 0.75 and 1.
    float r = std::clamp(p.releaseTime / p.length, 0.1f, 0.9f);
    std::vector<KeyPose> keys;
    if (p.overhand) {
        // Wind-up with the arm raised and the chest turned one way, release with the chest turned
        // the other way, follow-through, then rest.
        keys = {
            {0.0f, nullptr},
            {0.6f * r, [&b](Pose& q) {
                 Add(q, b.upperArm[1], Vec3{-165, 0, 15});
                 Add(q, b.lowerArm[1], Vec3{-70, 0, 0});
                 Add(q, b.chest, Vec3{-8, 25, 0});
                 Add(q, b.upperArm[0], Vec3{-60, 0, 0});
             }},
            {r, [&b](Pose& q) {
                 Add(q, b.upperArm[1], Vec3{-120, 0, 5});
                 Add(q, b.lowerArm[1], Vec3{-10, 0, 0});
                 Add(q, b.chest, Vec3{5, -20, 0});
                 Add(q, b.spine, Vec3{8, 0, 0});
             }},
            {r + (1 - r) * 0.5f, [&b](Pose& q) {
                 Add(q, b.upperArm[1], Vec3{-40, 0, 0});
                 Add(q, b.chest, Vec3{10, -25, 0});
                 Add(q, b.spine, Vec3{15, 0, 0});
             }},
            {1.0f, nullptr},
        };
    } else {
        // The underhand version swings the arm back and then forward, with a slight crouch up to
        // the release.
        keys = {
            {0.0f, nullptr},
            {0.6f * r, [&b](Pose& q) {
                 Add(q, b.upperArm[1], Vec3{45, 0, 5});
                 Add(q, b.chest, Vec3{10, 15, 0});
                 CrouchPose(b, q, 0.25f);
             }},
            {r, [&b](Pose& q) {
                 Add(q, b.upperArm[1], Vec3{-60, 0, 0});
                 Add(q, b.chest, Vec3{5, -5, 0});
                 CrouchPose(b, q, 0.15f);
             }},
            {r + (1 - r) * 0.5f, [&b](Pose& q) { Add(q, b.upperArm[1], Vec3{-95, 0, 0}); }},
            {1.0f, nullptr},
        };
    }
    auto clip = Sample(rig, p.name, p.length, false, KeyTimes(keys, p.length, 1),
                       [&](float t, Pose& pose) { EvaluateKeyed(keys, t / p.length, pose); });
    // Uses the limited fraction instead of releaseTime so that the hook stays on the release pose:
    // a releaseTime of 0.95 in a 1 s clip fires at 0.9.
    for (const auto& op : p.releaseHooks) clip->AddHook(r * p.length, op);
    AddHooks(*clip, p.hooks);
    clip->Finalize();
    return clip;
}

// --- Reactions ---

std::shared_ptr<AnimationClip> Hit(const RigDescription& rig, HitParams p) {
    Bones b(rig);
    p.length = std::max(p.length, 0.1f);
    // A strength of 0 leaves the bones at rest, so the clip ends up without tracks.
    float k = std::clamp(p.strength, 0.0f, 2.0f);
    Vec3 lean{0};  // the way the upper body is thrown
    // The body tips away from the blow: a hit from the front bends it backwards, one from the left
    // tips it to the right.
    switch (p.from) {
        case HitDirection::Front: lean = Vec3{-12, 0, 0}; break;
        case HitDirection::Back: lean = Vec3{14, 0, 0}; break;
        case HitDirection::Left: lean = Vec3{0, 0, -12}; break;
        case HitDirection::Right: lean = Vec3{0, 0, 12}; break;
    }
    // Makes a key pose for a given share of the flinch. The returned lambda outlives this call, so
    // it holds amount, lean and k by value.
    auto flinch = [&b, lean, k](float amount) {
        return [&b, lean, k, amount](Pose& q) {
            float a = amount * k;
            // The lean is spread up the body: at full strength a 12 degree lean gives 12 to the
            // spine, 9.6 to the chest and 18 to the head.
            Add(q, b.spine, lean * a);
            Add(q, b.chest, lean * (0.8f * a));
            Add(q, b.head, lean * (1.5f * a));
            for (int s = 0; s < 2; ++s) {
                Add(q, b.upperArm[s], Vec3{-25, 0, s == 0 ? -15.0f : 15.0f} * a);
                Add(q, b.lowerArm[s], Vec3{-30, 0, 0} * a);
            }
            CrouchPose(b, q, 0.15f * a);
        };
    };
    // Hits hard by 20% of the clip, is down to 40% of the flinch at 55% and then eases back to
    // rest.
    std::vector<KeyPose> keys{{0.0f, nullptr}, {0.2f, flinch(1.0f)}, {0.55f, flinch(0.4f)}, {1.0f, nullptr}};
    auto clip = Sample(rig, p.name, p.length, false, KeyTimes(keys, p.length, 1),
                       [&](float t, Pose& pose) { EvaluateKeyed(keys, t / p.length, pose); });
    AddHooks(*clip, p.hooks);
    clip->Finalize();
    return clip;
}

// Tips the whole body over by rotating the hips while lowering them, with the limbs posed on top.
// The last key is the lying pose and not rest, so the body stays down when the clip ends.
std::shared_ptr<AnimationClip> Death(const RigDescription& rig, DeathParams p) {
    Bones b(rig);
    p.length = std::max(p.length, 0.2f);
    // At scale 1 this is -0.82, which takes the hips from 0.95 m to 0.13 m above the floor.
    const float ground = 0.13f * b.scale - 0.95f * b.scale;  // hips offset that lays the pelvis on the floor
    Vec3 fall{0};   // final hips rotation
    Vec3 slideDir{0};
    float collapse = 0;
    // The slide points the way the body falls. Collapse is a forward fall of 80 degrees with
    // strongly bent legs.
    switch (p.style) {
        case DeathStyle::Backward: fall = Vec3{-90, 0, 0}, slideDir = Vec3{0, 0, -1}; break;
        case DeathStyle::Forward: fall = Vec3{88, 0, 0}, slideDir = Vec3{0, 0, 1}; break;
        case DeathStyle::Left: fall = Vec3{0, 0, 90}, slideDir = Vec3{-1, 0, 0}; break;
        case DeathStyle::Right: fall = Vec3{0, 0, -90}, slideDir = Vec3{1, 0, 0}; break;
        case DeathStyle::Collapse: fall = Vec3{80, 0, 0}, slideDir = Vec3{0, 0, 1}, collapse = 1; break;
    }
    auto limbs = [&b, fall, collapse](Pose& q, float a) {
        for (int s = 0; s < 2; ++s) {
            float side = s == 0 ? -1.0f : 1.0f;
            // A positive x covers the forward fall and the collapse. The sideways falls have x = 0
            // and so share the flung-out arms with the backward one.
            if (fall.x > 0) Add(q, b.upperArm[s], Vec3{-150, 0, 10 * side} * a);  // arms reach ahead
            else Add(q, b.upperArm[s], Vec3{-20, 0, 60 * side} * a);             // arms flung out
            Add(q, b.lowerArm[s], Vec3{-20, 0, 0} * a);
            // A collapse folds the thigh to -75 degrees and the shin to 75; the other styles use
            // 15.
            Add(q, b.upperLeg[s], Vec3{-15 - 60 * collapse, 0, 8 * side} * a);
            Add(q, b.lowerLeg[s], Vec3{15 + 60 * collapse, 0, 0} * a);
        }
        Add(q, b.head, Vec3{fall.x > 0 ? -20.0f : 15.0f, 25, 0} * a);
    };
    std::vector<KeyPose> keys{
        {0.0f, nullptr},
        {0.25f, [&b, collapse](Pose& q) {
             CrouchPose(b, q, 0.3f + 0.5f * collapse);
             Add(q, b.spine, Vec3{-10, 0, 0});
         }},
        {0.6f, [&, ground](Pose& q) {
             Add(q, b.hips, fall * 0.55f);
             // Assigned, not added, so it must come before CrouchPose, which subtracts from it. In
             // a collapse at scale 1 the hips end up at -0.41 - 0.076 = -0.486.
             q.hips.y = ground * 0.5f;
             CrouchPose(b, q, 0.2f * collapse);
             limbs(q, 0.6f);
         }},
        {0.85f, [&, ground](Pose& q) {
             Add(q, b.hips, fall);
             q.hips.y = ground;
             limbs(q, 1.0f);
         }},
        {1.0f, [&, ground](Pose& q) {
             Add(q, b.hips, fall);
             q.hips.y = ground;
             limbs(q, 0.9f);
         }},
    };
    auto clip = Sample(rig, p.name, p.length, false, KeyTimes(keys, p.length, 2),
                       [&](float t, Pose& pose) { EvaluateKeyed(keys, t / p.length, pose); });
    // Moves the root in addition to the pose; with no slide, no root keys are written.
    if (p.slide != 0) {
        Curve& c = clip->rootMotion().position;
        c.AddKey(0.0f, Vec4{0});
        // A fifth of the slide is done at 25% of the clip and all of it at 70%, after which the
        // body stays put. A backward slide of 0.5 gives z = -0.1 and then -0.5.
        c.AddKey(0.25f * p.length, Vec4{slideDir * (0.2f * p.slide), 0}, Interpolation::Smooth);
        c.AddKey(0.7f * p.length, Vec4{slideDir * p.slide, 0}, Interpolation::Smooth);
        c.AddKey(p.length, Vec4{slideDir * p.slide, 0});
    }
    AddHooks(*clip, p.hooks);
    clip->Finalize();
    return clip;
}

// --- Dance and climb ---

std::shared_ptr<AnimationClip> Dance(const RigDescription& rig, DanceParams p) {
    Bones b(rig);
    p.length = std::max(p.length, 0.2f);
    float e = std::clamp(p.energy, 0.0f, 2.0f);
    auto fn = [&](float t, Pose& pose) {
        // Two whole sways per clip. The number must stay whole, or the loop would jump at its end.
        float w = kTau * 2.0f * t / p.length;
        pose.hips.x += 0.06f * e * b.scale * std::sin(w);
        // The absolute value makes the hips dip on both sides of a sway, so twice per sway.
        pose.hips.y -= 0.04f * e * b.scale * std::fabs(std::sin(w));
        Add(pose, b.hips, Vec3{0, 10 * e * std::sin(w), 8 * e * std::sin(w)});
        // Turns against the hips and cancels most of their rotation, which keeps the upper body
        // nearer to upright.
        Add(pose, b.chest, Vec3{0, -8 * e * std::sin(w), -6 * e * std::sin(w)});
        Add(pose, b.head, Vec3{10 * e * std::sin(2 * w), 0, 0});
        for (int s = 0; s < 2; ++s) {
            float side = s == 0 ? -1.0f : 1.0f;
            // The right side runs half a wave apart from the left, so one arm rises while the
            // other sinks.
            float wave = std::sin(2 * w + static_cast<float>(s) * math::kPi);
            Add(pose, b.upperArm[s], Vec3{-120 - 30 * wave * e, 0, 20 * side});
            Add(pose, b.lowerArm[s], Vec3{-40 - 20 * wave * e, 0, 0});
            // Runs from 0 to 15 * e degrees; adding 1 to the sine keeps the knee from bending
            // backwards.
            float knee = 15 * e * (1 + std::sin(2 * w + static_cast<float>(s) * math::kPi)) * 0.5f;
            Add(pose, b.upperLeg[s], Vec3{-0.5f * knee, 0, 0});
            Add(pose, b.lowerLeg[s], Vec3{knee, 0, 0});
        }
    };
    // The fastest waves repeat four times per clip, so 16 segments give four samples per wave,
    // exactly on its peaks and zero crossings. Fewer would flatten it.
    auto clip = Sample(rig, p.name, p.length, true, Uniform(p.length, 16), fn);
    AddHooks(*clip, p.hooks);
    clip->Finalize();
    return clip;
}

// The keys pose the body in place, while the root motion at the end carries it up or down and
// forward. The two share one time scale, so shifting a key fraction usually means shifting the
// matching root key.
std::shared_ptr<AnimationClip> Climb(const RigDescription& rig, ClimbParams p) {
    Bones b(rig);
    p.length = std::max(p.length, 0.2f);
    bool up = p.height >= 0;
    std::vector<KeyPose> keys;
    if (up) {
        // Reach up, pull up with the left knee raised, bring the right leg after it, then stand.
        keys = {
            {0.0f, nullptr},
            {0.15f, [&b](Pose& q) {
                 for (int s = 0; s < 2; ++s) Add(q, b.upperArm[s], Vec3{-170, 0, 0});
                 CrouchPose(b, q, 0.2f);
             }},
            {0.55f, [&b](Pose& q) {
                 for (int s = 0; s < 2; ++s) {
                     Add(q, b.upperArm[s], Vec3{-90, 0, 0});
                     Add(q, b.lowerArm[s], Vec3{-90, 0, 0});
                 }
                 Add(q, b.upperLeg[0], Vec3{-90, 0, 0});
                 Add(q, b.lowerLeg[0], Vec3{100, 0, 0});
                 Add(q, b.spine, Vec3{30, 0, 0});
             }},
            {0.8f, [&b](Pose& q) {
                 for (int s = 0; s < 2; ++s) Add(q, b.upperArm[s], Vec3{-20, 0, 0});
                 Add(q, b.upperLeg[1], Vec3{-60, 0, 0});
                 Add(q, b.lowerLeg[1], Vec3{70, 0, 0});
                 Add(q, b.spine, Vec3{15, 0, 0});
             }},
            {1.0f, nullptr},
        };
    } else {
        // Crouch at the edge, spread the arms in the air, then absorb the landing: the deepest
        // crouch at 0.75 comes just after the root arrives at 0.7.
        keys = {
            {0.0f, nullptr},
            {0.3f, [&b](Pose& q) { CrouchPose(b, q, 0.5f); }},
            {0.5f, [&b](Pose& q) {
                 for (int s = 0; s < 2; ++s) Add(q, b.upperArm[s], Vec3{-60, 0, s == 0 ? -30.0f : 30.0f});
                 CrouchPose(b, q, 0.1f);
             }},
            {0.75f, [&b](Pose& q) { CrouchPose(b, q, 0.7f); }},
            {1.0f, nullptr},
        };
    }
    auto clip = Sample(rig, p.name, p.length, false, KeyTimes(keys, p.length, 1),
                       [&](float t, Pose& pose) { EvaluateKeyed(keys, t / p.length, pose); });
    RootMotion& rm = clip->rootMotion();
    const float L = p.length;
    if (up) {
        // Rises between 10% and 60% of the clip and moves forward only after that, so the body is
        // at full height before it crosses the edge. A height of 1 and forward of 0.5 give z = 0
        // at 60%, 0.15 at 75% and 0.5 at 95%.
        rm.position.AddKey(0.0f, Vec4{0});
        rm.position.AddKey(0.1f * L, Vec4{0}, Interpolation::Smooth);
        rm.position.AddKey(0.6f * L, Vec4{0, p.height, 0, 0}, Interpolation::Smooth);
        rm.position.AddKey(0.75f * L, Vec4{0, p.height, 0.3f * p.forward, 0}, Interpolation::Smooth);
        rm.position.AddKey(0.95f * L, Vec4{0, p.height, p.forward, 0});
    } else {
        rm.position.AddKey(0.0f, Vec4{0});
        // Holds still during the first crouch, then goes mostly forward before falling. With a
        // height of -1 and forward of 0.5, the root is at y = -0.1, z = 0.35 at half time and at y
        // = -1, z = 0.5 at 70%.
        rm.position.AddKey(0.3f * L, Vec4{0}, Interpolation::Smooth);
        rm.position.AddKey(0.5f * L, Vec4{0, 0.1f * p.height, 0.7f * p.forward, 0}, Interpolation::Smooth);
        rm.position.AddKey(0.7f * L, Vec4{0, p.height, p.forward, 0});
    }
    AddHooks(*clip, p.hooks);
    clip->Finalize();
    return clip;
}

}  // namespace sw::clipgen
