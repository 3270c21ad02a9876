/*
 * Times calls into the physics and navigation backends through wrappers that stand in for them.
 * Each forwarding method opens a Timed scope on its wrapper's TimedTotal and returns what the
 * inner service returns; when the scope ends, the elapsed time and one call are added. inside()
 * then takes the measured cost of the timers off that sum. A caller would normally finish its
 * setup, call Reset, run the frames and read inside(). The totals are plain numbers without locks,
 * and const methods change them too, so one wrapper must not be timed from several threads at
 * once.
 */
#pragma once
// Service decorators for the benchmarks: each forwards every call to the real backend and
// adds the time spent inside it, so one run gives both the frame and the library's share
// of it (frame ÷ library = what the engine's layers add). Made from the service headers by
// hand-checked generation: one line per call.

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"

namespace sw::bench {

// The time spent inside a backend and the calls that took it; while off, calls are only
// forwarded (no clock is read), so a frame can be timed without the timers in it.
struct TimedTotal {
    // This is the raw sum and still holds the timers' own cost, which is taken off only when
    // inside() is read.
    double seconds = 0;
    // Counts finished timed calls, and is what the overhead is multiplied by, so it must be reset
    // together with seconds.
    long calls = 0;
    // Looked at only when a scope opens; switching it in the middle of a call does not affect that
    // call.
    bool on = true;
};

// Adds the wall time of its scope to a total.
class Timed {
public:
    // The choice is kept as a pointer, null when off, so the destructor cannot add an interval
    // whose start was never read, even if timing is switched on meanwhile.
    explicit Timed(TimedTotal& total) : total_(total.on ? &total : nullptr) {
        // The clock is read last in the constructor, so the set-up before it stays outside the
        // interval.
        if (total_) start_ = std::chrono::steady_clock::now();
    }
    // Being a destructor, this also counts a call that leaves by an exception.
    ~Timed() {
        if (!total_) return;
        // The second clock read comes before the total is updated, so the bookkeeping is not part
        // of the time. A duration of double with no ratio is in seconds.
        total_->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        ++total_->calls;
    }
    // A copy would add the same interval to the total a second time.
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

    // The seconds a timed call adds to its total beyond the call itself (the clock's own
    // latency between the two reads), measured on empty scopes.
    static double Overhead() {
        // A local static is worked out once, on the first call, and then reused. That first call
        // runs all the empty scopes, so it belongs outside a timed frame; inside() is what
        // triggers it here.
        static const double overhead = [] {
            // A total of its own, switched on by default, keeps the trial scopes out of any
            // wrapper's figures.
            TimedTotal t;
            constexpr int kRuns = 200000;
            // The scope is created and destroyed in each pass, so every pass adds one empty
            // interval.
            for (int i = 0; i < kRuns; ++i) Timed scope(t);
            // The mean smooths out single slow reads: a sum of 0.004 s over 200000 runs would give
            // 20 ns for each call.
            return t.seconds / kRuns;
        }();
        return overhead;
    }

private:
    // Null when timing was off at the start; otherwise it points to a total that must outlive the
    // scope.
    TimedTotal* total_;
    // Holds a real time only while total_ is set.
    std::chrono::steady_clock::time_point start_;
};

// Forwards to inner and counts the time spent there.
class TimedPhysics final : public PhysicsService {
public:
    // Takes ownership of the backend, which must not be null, since the forwarding methods use it
    // without a check. Calls the backend makes on itself do not come through the wrapper, so they
    // are not counted twice.
    explicit TimedPhysics(std::unique_ptr<PhysicsService> inner) : inner_(std::move(inner)) {}
    // Returns the seconds spent inside the backend so far, less the timers' own; Reset starts again.
    double inside() const { return std::max(0.0, inside_.seconds - double(inside_.calls) * Timed::Overhead()); }
    // Clears the figures but leaves the on switch as it was. inside() corrects what has gathered
    // since: 10000 calls with 0.003 s measured and an overhead of 20 ns give 0.0028 s. As the
    // overhead is an average, it can exceed the sum for a few very short calls, and the result is
    // then held at zero.
    void Reset() { inside_.seconds = 0, inside_.calls = 0; }
    // Times calls (on) or only forwards them (off).
    void SetTiming(bool on) { inside_.on = on; }

    // The scope is declared before the return, so it closes after the result has been made and the
    // whole inner call is counted. Here the result is a reference, so reading the layers through
    // it later is not timed.
    const PhysicsLayers& layers() const override { Timed t(inside_); return inner_->layers(); }
    // Returning a void call is legal in a void function, which lets all these lines share one
    // form.
    void SetLayersCollide(int a, int b, bool collide) override { Timed t(inside_); return inner_->SetLayersCollide(a, b, collide); }
    // Small getters are timed as well. For these the clock reads can outweigh the call itself,
    // which is why inside() takes the overhead off.
    Vec3 gravity() const override { Timed t(inside_); return inner_->gravity(); }
    void SetGravity(const Vec3& gravity) override { Timed t(inside_); return inner_->SetGravity(gravity); }
    float fixedStep() const override { Timed t(inside_); return inner_->fixedStep(); }
    // The spans are handed on without copying the vertices or indices, so only the backend's own
    // work on them is measured.
    Added<CollisionMeshId> CreateMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices) override { Timed t(inside_); return inner_->CreateMesh(vertices, indices); }
    void DestroyMesh(CollisionMeshId mesh) override { Timed t(inside_); return inner_->DestroyMesh(mesh); }
    // Ids come straight from the backend and the wrapper keeps no table of them, so they mean the
    // same on both sides.
    BodyId AddBody(const BodyDesc& desc) override { Timed t(inside_); return inner_->AddBody(desc); }
    void RemoveBody(BodyId body) override { Timed t(inside_); return inner_->RemoveBody(body); }
    // Contains has overloads for bodies, colliders and joints, chosen by the type of the id, so
    // each needs a forwarding line of its own.
    bool Contains(BodyId body) const override { Timed t(inside_); return inner_->Contains(body); }
    UserData bodyUserData(BodyId body) const override { Timed t(inside_); return inner_->bodyUserData(body); }
    Pose BodyPose(BodyId body) const override { Timed t(inside_); return inner_->BodyPose(body); }
    Pose RenderPose(BodyId body, float alpha) const override { Timed t(inside_); return inner_->RenderPose(body, alpha); }
    void SetBodyPose(BodyId body, const Pose& pose, MoveMode mode) override { Timed t(inside_); return inner_->SetBodyPose(body, pose, mode); }
    void MoveKinematic(BodyId body, const Pose& pose) override { Timed t(inside_); return inner_->MoveKinematic(body, pose); }
    void SetKinematic(BodyId body, bool kinematic) override { Timed t(inside_); return inner_->SetKinematic(body, kinematic); }
    bool IsKinematic(BodyId body) const override { Timed t(inside_); return inner_->IsKinematic(body); }
    void SetMass(BodyId body, float mass) override { Timed t(inside_); return inner_->SetMass(body, mass); }
    float mass(BodyId body) const override { Timed t(inside_); return inner_->mass(body); }
    void SetUseGravity(BodyId body, bool useGravity) override { Timed t(inside_); return inner_->SetUseGravity(body, useGravity); }
    bool usesGravity(BodyId body) const override { Timed t(inside_); return inner_->usesGravity(body); }
    void SetDrag(BodyId body, float drag) override { Timed t(inside_); return inner_->SetDrag(body, drag); }
    float drag(BodyId body) const override { Timed t(inside_); return inner_->drag(body); }
    void SetAngularDrag(BodyId body, float angularDrag) override { Timed t(inside_); return inner_->SetAngularDrag(body, angularDrag); }
    float angularDrag(BodyId body) const override { Timed t(inside_); return inner_->angularDrag(body); }
    void SetFreeze(BodyId body, std::uint8_t freeze) override { Timed t(inside_); return inner_->SetFreeze(body, freeze); }
    std::uint8_t freeze(BodyId body) const override { Timed t(inside_); return inner_->freeze(body); }
    void SetInterpolate(BodyId body, bool interpolate) override { Timed t(inside_); return inner_->SetInterpolate(body, interpolate); }
    bool interpolates(BodyId body) const override { Timed t(inside_); return inner_->interpolates(body); }
    Vec3 velocity(BodyId body) const override { Timed t(inside_); return inner_->velocity(body); }
    void SetVelocity(BodyId body, const Vec3& velocity) override { Timed t(inside_); return inner_->SetVelocity(body, velocity); }
    void AddVelocity(BodyId body, const Vec3& delta) override { Timed t(inside_); return inner_->AddVelocity(body, delta); }
    Vec3 angularVelocity(BodyId body) const override { Timed t(inside_); return inner_->angularVelocity(body); }
    void SetAngularVelocity(BodyId body, const Vec3& angularVelocity) override { Timed t(inside_); return inner_->SetAngularVelocity(body, angularVelocity); }
    void AddAngularVelocity(BodyId body, const Vec3& delta) override { Timed t(inside_); return inner_->AddAngularVelocity(body, delta); }
    void AddForce(BodyId body, const Vec3& force, ForceMode mode) override { Timed t(inside_); return inner_->AddForce(body, force, mode); }
    void AddForceAtPosition(BodyId body, const Vec3& force, const Vec3& point, ForceMode mode) override { Timed t(inside_); return inner_->AddForceAtPosition(body, force, point, mode); }
    void SetDrive(BodyId body, const BodyDrive& drive) override { Timed t(inside_); return inner_->SetDrive(body, drive); }
    void ClearDrive(BodyId body) override { Timed t(inside_); return inner_->ClearDrive(body); }
    Added<ColliderId> AddCollider(const ColliderDesc& desc) override { Timed t(inside_); return inner_->AddCollider(desc); }
    void RemoveCollider(ColliderId collider) override { Timed t(inside_); return inner_->RemoveCollider(collider); }
    bool Contains(ColliderId collider) const override { Timed t(inside_); return inner_->Contains(collider); }
    UserData colliderUserData(ColliderId collider) const override { Timed t(inside_); return inner_->colliderUserData(collider); }
    PhysicsStatus SetGeometry(ColliderId collider, const ColliderGeometry& geometry) override { Timed t(inside_); return inner_->SetGeometry(collider, geometry); }
    ColliderGeometry geometry(ColliderId collider) const override { Timed t(inside_); return inner_->geometry(collider); }
    void SetColliderPose(ColliderId collider, const Pose& pose) override { Timed t(inside_); return inner_->SetColliderPose(collider, pose); }
    Pose colliderPose(ColliderId collider) const override { Timed t(inside_); return inner_->colliderPose(collider); }
    Pose ColliderWorldPose(ColliderId collider) const override { Timed t(inside_); return inner_->ColliderWorldPose(collider); }
    PhysicsStatus AttachCollider(ColliderId collider, BodyId body, const Pose& pose) override { Timed t(inside_); return inner_->AttachCollider(collider, body, pose); }
    BodyId colliderBody(ColliderId collider) const override { Timed t(inside_); return inner_->colliderBody(collider); }
    PhysicsStatus SetTrigger(ColliderId collider, bool trigger) override { Timed t(inside_); return inner_->SetTrigger(collider, trigger); }
    bool IsTrigger(ColliderId collider) const override { Timed t(inside_); return inner_->IsTrigger(collider); }
    void SetColliderEnabled(ColliderId collider, bool enabled) override { Timed t(inside_); return inner_->SetColliderEnabled(collider, enabled); }
    bool colliderEnabled(ColliderId collider) const override { Timed t(inside_); return inner_->colliderEnabled(collider); }
    PhysicsStatus SetColliderLayer(ColliderId collider, int layer) override { Timed t(inside_); return inner_->SetColliderLayer(collider, layer); }
    int colliderLayer(ColliderId collider) const override { Timed t(inside_); return inner_->colliderLayer(collider); }
    Added<JointId> AddJoint(const JointDesc& desc) override { Timed t(inside_); return inner_->AddJoint(desc); }
    void RemoveJoint(JointId joint) override { Timed t(inside_); return inner_->RemoveJoint(joint); }
    bool Contains(JointId joint) const override { Timed t(inside_); return inner_->Contains(joint); }
    RayResult RayCast(const RayQuery& query) const override { Timed t(inside_); return inner_->RayCast(query); }
    // The caller's list is filled inside the backend, so any growth of it there counts as backend
    // time, while going through the hits afterwards does not.
    void RayCastAll(const RayQuery& query, HitList& out) const override { Timed t(inside_); return inner_->RayCastAll(query, out); }
    void SweepSphereAll(const SphereSweepQuery& query, HitList& out) const override { Timed t(inside_); return inner_->SweepSphereAll(query, out); }
    void OverlapSphere(const OverlapSphereQuery& query, OverlapList& out) const override { Timed t(inside_); return inner_->OverlapSphere(query, out); }
    PushOutResult PushOutOfStatic(BodyId body, const Pose& pose) const override { Timed t(inside_); return inner_->PushOutOfStatic(body, pose); }
    // A whole step counts as a single call, however much work it does, so the overhead taken off
    // for it is one timer's worth.
    void Step(float seconds) override { Timed t(inside_); return inner_->Step(seconds); }
    // Only fetching the reference is timed; the caller's loop over the events belongs to the rest
    // of the frame.
    const std::vector<TriggerEvent>& triggerEvents() const override { Timed t(inside_); return inner_->triggerEvents(); }
    // This is the backend's own count, which Reset does not touch. A virtual with a default body,
    // if added to the service, would compile without a line here and run that default instead of
    // the backend's version.
    std::uint64_t stepCount() const override { Timed t(inside_); return inner_->stepCount(); }

private:
    // The backend is destroyed together with the wrapper.
    std::unique_ptr<PhysicsService> inner_;
    // Mutable because the const queries have to record their time too.
    mutable TimedTotal inside_;
};

// Forwards to inner and counts the time spent there.
class TimedNavigation final : public NavigationService {
public:
    // Owns its backend and needs it non-null, on the same terms as TimedPhysics. Its total is
    // separate, so the two shares of a frame can be read apart.
    explicit TimedNavigation(std::unique_ptr<NavigationService> inner) : inner_(std::move(inner)) {}
    // Returns the seconds spent inside the backend so far, less the timers' own; Reset starts again.
    double inside() const { return std::max(0.0, inside_.seconds - double(inside_.calls) * Timed::Overhead()); }
    // Call this between measurements; otherwise inside() goes on growing over all frames since the
    // wrapper was made.
    void Reset() { inside_.seconds = 0, inside_.calls = 0; }
    // Times calls (on) or only forwards them (off).
    void SetTiming(bool on) { inside_.on = on; }

    // Loading is timed like any other call, so without a Reset after it the load is part of the
    // first figure.
    NavLoadResult LoadNavMesh(std::span<const std::uint8_t> data) override { Timed t(inside_); return inner_->LoadNavMesh(data); }
    void UnloadNavMesh() override { Timed t(inside_); return inner_->UnloadNavMesh(); }
    NavMeshInfo navMeshInfo() const override { Timed t(inside_); return inner_->navMeshInfo(); }
    // The handle is the backend's own and is passed back to it unchanged by the other agent calls.
    NavAgentHandle CreateAgent(const NavAgentDesc& desc) override { Timed t(inside_); return inner_->CreateAgent(desc); }
    void DestroyAgent(NavAgentHandle agent) override { Timed t(inside_); return inner_->DestroyAgent(agent); }
    bool IsAgent(NavAgentHandle agent) const override { Timed t(inside_); return inner_->IsAgent(agent); }
    void SetAgentEnabled(NavAgentHandle agent, bool enabled) override { Timed t(inside_); return inner_->SetAgentEnabled(agent, enabled); }
    void SetAgentParams(NavAgentHandle agent, const NavAgentParams& params) override { Timed t(inside_); return inner_->SetAgentParams(agent, params); }
    NavAgentParams agentParams(NavAgentHandle agent) const override { Timed t(inside_); return inner_->agentParams(agent); }
    // Asking for each agent in turn makes one timed call per agent: 200 agents read once a frame
    // add 200 to the count and 200 overheads to take off.
    NavAgentState agentState(NavAgentHandle agent) const override { Timed t(inside_); return inner_->agentState(agent); }
    float RemainingDistance(NavAgentHandle agent) const override { Timed t(inside_); return inner_->RemainingDistance(agent); }
    NavSampleStatus PlaceAgent(NavAgentHandle agent, const Vec3& position) override { Timed t(inside_); return inner_->PlaceAgent(agent, position); }
    void SetSimulatedPosition(NavAgentHandle agent, const Vec3& position) override { Timed t(inside_); return inner_->SetSimulatedPosition(agent, position); }
    void SetAgentRotation(NavAgentHandle agent, const Quat& rotation) override { Timed t(inside_); return inner_->SetAgentRotation(agent, rotation); }
    void SetAgentVelocity(NavAgentHandle agent, const Vec3& velocity) override { Timed t(inside_); return inner_->SetAgentVelocity(agent, velocity); }
    // The backend's status is handed back unchanged, so a caller handles a refused goal just as it
    // would without the wrapper.
    NavRequestStatus SetAgentGoal(NavAgentHandle agent, const Vec3& goal) override { Timed t(inside_); return inner_->SetAgentGoal(agent, goal); }
    NavRequestStatus FollowPath(NavAgentHandle agent, const NavPath& path) override { Timed t(inside_); return inner_->FollowPath(agent, path); }
    void ClearAgentPath(NavAgentHandle agent) override { Timed t(inside_); return inner_->ClearAgentPath(agent); }
    NavSampleResult FindNearestPoint(const NavSampleParams& params) const override { Timed t(inside_); return inner_->FindNearestPoint(params); }
    // The path is returned by value and is complete before the scope closes, so building it is
    // part of the measured time.
    NavPath FindPath(const NavPathParams& params) const override { Timed t(inside_); return inner_->FindPath(params); }
    // Time covers only what the backend does within this call; work it puts off until a later call
    // is counted there.
    void Step(float dt) override { Timed t(inside_); return inner_->Step(dt); }

private:
    std::unique_ptr<NavigationService> inner_;
    // Mutable for the same reason as in TimedPhysics: queries such as FindPath are const and still
    // add to it.
    mutable TimedTotal inside_;
};

}  // namespace sw::bench
