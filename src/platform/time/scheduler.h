#pragma once
// Delayed and repeating invocations and timed routines, per owner (a component).
// The world runs what is due once per frame, after the per-frame updates.
// Rules (docs/architecture.md, "Timing"):
//  - a wait or delay of t is due on the first frame at which the scaled time since it
//    began is >= t; the overshoot is not carried into the next wait;
//  - repeating invocations keep their period from their previous due time;
//  - several invocations of one name may be pending at once; cancel by name stops all;
//  - what falls due while the due work runs waits for the next frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/routine.h"

namespace sw {

class Scheduler {
public:
    using Owner = const void*;

    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls fn once after delay [s, scaled].
    void Invoke(Owner owner, std::string name, float delay, std::function<void()> fn);
    // Calls fn after first [s, scaled], then every rate [s, scaled] until cancelled.
    void InvokeRepeating(Owner owner, std::string name, float first, float rate, std::function<void()> fn);
    // Cancels the owner's pending invocations of name, or all of them.
    void CancelInvoke(Owner owner, const std::string& name);
    void CancelInvoke(Owner owner);
    // Tells whether the owner has an invocation of name pending.
    bool IsInvoking(Owner owner, const std::string& name) const;

    // Starts a routine for owner; it runs at once up to its first wait.
    void Start(Owner owner, Routine routine);
    // Stops every routine of owner (the running one stops at its next wait).
    void StopRoutines(Owner owner);
    // Stops routines and cancels invocations of owner.
    void RemoveOwner(Owner owner);

    // Runs every invocation and routine that is due now.
    void RunDue();

    size_t pendingInvocations() const { return liveInvocations_; }
    size_t pendingRoutines() const { return liveRoutines_; }

private:
    friend struct WaitSeconds;
    friend struct WaitFrame;

    struct Invocation {
        Owner owner = nullptr;
        std::string name;
        std::function<void()> fn;
        int64_t period = -1;  // < 0: once
        uint32_t gen = 0;
        bool alive = false;
    };
    struct RoutineSlot {
        Routine::Handle handle;
        Owner owner = nullptr;
        uint32_t gen = 0;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct Due {
        int64_t tick;
        uint64_t seq;
        uint32_t slot;
        uint32_t gen;
        int64_t frame;  // frame the wait began (routines may not resume in it)
    };

    void Schedule(std::vector<Due>& heap, int64_t tick, uint32_t slot, uint32_t gen, int64_t frame);
    void ScheduleWait(uint32_t slot, float seconds);
    void ScheduleFrame(uint32_t slot);
    void Resume(uint32_t slot);
    void FreeRoutine(uint32_t slot);
    void FreeInvocation(uint32_t slot);
    void RunInvocations(uint64_t passSeq);
    void RunRoutines(uint64_t passSeq);

    const Clock& clock_;
    std::vector<Invocation> invocations_;
    std::vector<uint32_t> freeInvocations_;
    std::vector<Due> invocationHeap_;
    std::vector<RoutineSlot> routines_;
    std::vector<uint32_t> freeRoutines_;
    std::vector<Due> routineHeap_;
    std::vector<Due> nextFrame_;
    uint64_t seq_ = 0;
    size_t liveInvocations_ = 0;
    size_t liveRoutines_ = 0;
};

}  // namespace sw
