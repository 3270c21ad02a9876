#pragma once
// An animation clip: a length, a loop flag, keyframed curves bound to properties of objects
// under the animated object (transform position, rotation and scale of child paths, active flag,
// reflected float and colour fields), root motion (an authored velocity and turn rate, or
// curves) and event hooks at times. The same model animates character rigs, props and interface
// panels. Clips are immutable once finalised and shared between animator instances.
// Time: "unwrapped" clip time keeps counting over the loops (cycle k covers [k L, (k+1) L)),
// so that hooks and root motion can be collected across long frames.

#include <string>
#include <vector>

#include "platform/animation/animation_types.h"
#include "platform/animation/curve.h"
#include "platform/scene/math.h"

namespace sw {

// One animated property and its curve.
struct AnimationTrack {
    PropertyBinding binding;
    Curve curve;
};

// Root motion of a clip, in the animated object's own frame at the clip start.
// Either an authored velocity and turn rate, or curves of the root's offset and yaw from the
// clip start; the curves win where present.
struct RootMotion {
    Vec3 velocity{0};    // [m/s, local: +z forward]
    float turnRate = 0;  // [deg/s, positive turns toward the right]
    Curve position{3};   // offset from the clip start [m, local], optional
    Curve yaw{1};        // yaw from the clip start [deg], optional
};

// The root's motion over an interval of clip time.
struct RootDelta {
    Vec3 displacement{0};  // [m] in the animated object's frame at the interval's start
    float yaw = 0;         // [deg] turn about +y over the interval
};

// Returns the motion of a followed by b (b happens in the frame a ends in).
RootDelta Then(const RootDelta& a, const RootDelta& b);

// A hook reached in an interval of clip time.
struct HookHit {
    const EventHook* hook = nullptr;
    double clipTime = 0;  // [s, unwrapped] when it is reached
};

// Returns the quaternion (x, y, z, w) of Euler angles [deg], as rotation curves store it.
Vec4 RotationValue(const Vec3& eulerDegrees);

class AnimationClip {
public:
    // Makes a clip; length [s, > 0].
    explicit AnimationClip(std::string name = {}, float length = 1.0f, bool loop = false);

    // Sets the clip's name; override slots address clips by it.
    void SetName(std::string name) { name_ = std::move(name); }
    // Sets the length [s, > 0].
    void SetLength(float seconds);
    // Sets whether the clip loops by default.
    void SetLoop(bool loop) { loop_ = loop; }
    // Adds a curve for a property and returns it to be keyed; rotation curves take RotationValue keys.
    Curve& AddTrack(const PropertyBinding& binding);
    // Sets the authored root velocity [m/s, local] and turn rate [deg/s].
    void SetRootVelocity(const Vec3& velocity, float turnRateDegrees = 0.0f);
    // Returns the root motion to author curves on.
    RootMotion& rootMotion() { return root_; }
    // Adds an event hook at time [s, 0..length].
    void AddHook(float time, std::string operation, HookArgument argument = {});
    // Sorts hooks by time (stable) and finalises the curves; call once authoring is done.
    void Finalize();

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<EventHook>& hooks() const { return hooks_; }
    const RootMotion& rootMotion() const { return root_; }
    // Returns whether every track has the same key times (then one located segment serves all).
    bool sharedKeyTimes() const { return sharedKeyTimes_; }
    // Tracks of the same key times form a group, whose segment one Locate finds: the group of
    // each track, and each group's first track.
    const std::vector<uint32_t>& keyGroupOfTrack() const { return keyGroupOfTrack_; }
    const std::vector<uint32_t>& keyGroupLeaders() const { return keyGroupLeaders_; }
    // Returns whether the clip moves its root at all.
    bool hasRootMotion() const;

    // Returns the clip time [s, 0..length] of an unwrapped time for a looping or held playback.
    float WrapTime(double unwrapped, bool loop) const;
    // Returns the root's motion between two unwrapped times (from <= to).
    RootDelta RootMotionBetween(double from, double to, bool loop) const;
    // Appends the hooks reached when playback moves from `from` to `to` (unwrapped, from <= to), in
    // time order. Looping: every hook at h + k L (k >= 0) in [from, to). Held (not looping): hooks
    // h < L in [from, to), and hooks at L once, in the step where `to` reaches L. So a hook at 0
    // fires in the first step that advances, and a hook at the end of a held clip fires once.
    void CollectHooks(double from, double to, bool loop, std::vector<HookHit>& out) const;

private:
    RootDelta RootSegment(float a, float b) const;

    std::string name_;
    float length_ = 1;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<EventHook> hooks_;
    RootMotion root_;
    bool sharedKeyTimes_ = false;
    std::vector<uint32_t> keyGroupOfTrack_;
    std::vector<uint32_t> keyGroupLeaders_;
};

}  // namespace sw
