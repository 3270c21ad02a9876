/*
 * Runs delayed calls and coroutines against the frame clock. Both live in reusable slots and are
 * woken by Due entries holding a slot and its generation; freeing a slot bumps the generation and
 * leaves old entries to be dropped when they surface. RunDue drains the invocation heap, then the
 * routine heap, then the one-frame waits, all against one sequence number taken at its start.
 * Callbacks and coroutines may call back into the scheduler and grow its vectors, so slots are
 * looked up again after each returns.
 */
#include "platform/time/scheduler.h"

#include <algorithm>

namespace sw {

namespace {
// Min-heap on (tick, seq).
bool Later(const auto& a, const auto& b) { return a.tick != b.tick ? a.tick > b.tick : a.seq > b.seq; }
}  // namespace

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r.alive && r.handle) r.handle.destroy();
}

void Scheduler::Schedule(std::vector<Due>& heap, int64_t tick, uint32_t slot, uint32_t gen, int64_t frame) {
    // The rising seq breaks ties, so entries due on the same tick run in the order they were
    // scheduled.
    heap.push_back(Due{tick, seq_++, slot, gen, frame});
    std::push_heap(heap.begin(), heap.end(), [](const Due& a, const Due& b) { return Later(a, b); });
}

// ---- invocations ----

void Scheduler::Invoke(Owner owner, std::string name, float delay, std::function<void()> fn) {
    InvokeRepeating(owner, std::move(name), delay, -1.0f, std::move(fn));
}

void Scheduler::InvokeRepeating(Owner owner, std::string name, float first, float rate, std::function<void()> fn) {
    uint32_t slot;
    if (!freeInvocations_.empty()) {
        // A reused slot keeps the generation raised when it was freed, so entries of its former
        // user cannot match.
        slot = freeInvocations_.back();
        freeInvocations_.pop_back();
    } else {
        slot = static_cast<uint32_t>(invocations_.size());
        invocations_.emplace_back();
    }
    Invocation& inv = invocations_[slot];
    inv.owner = owner;
    inv.name = std::move(name);
    inv.fn = std::move(fn);
    // A repeating invocation with no period would run every frame at most.
    inv.period = rate < 0 ? -1 : std::max<int64_t>(1, Clock::ToTicks(rate));
    inv.alive = true;
    ++liveInvocations_;
    // A negative delay counts as 0 and is due at the current tick.
    Schedule(invocationHeap_, clock_.timeTicks() + std::max<int64_t>(0, Clock::ToTicks(first)), slot, inv.gen,
             clock_.frameCount());
}

void Scheduler::FreeInvocation(uint32_t slot) {
    Invocation& inv = invocations_[slot];
    if (!inv.alive) return;
    inv.alive = false;
    // Drops whatever the callback captured now, rather than when the slot is reused.
    inv.fn = nullptr;
    ++inv.gen;
    --liveInvocations_;
    freeInvocations_.push_back(slot);
}

void Scheduler::CancelInvoke(Owner owner, const std::string& name) {
    for (uint32_t i = 0; i < invocations_.size(); ++i)
        if (invocations_[i].alive && invocations_[i].owner == owner && invocations_[i].name == name) FreeInvocation(i);
}

void Scheduler::CancelInvoke(Owner owner) {
    for (uint32_t i = 0; i < invocations_.size(); ++i)
        if (invocations_[i].alive && invocations_[i].owner == owner) FreeInvocation(i);
}

bool Scheduler::IsInvoking(Owner owner, const std::string& name) const {
    for (const auto& inv : invocations_)
        if (inv.alive && inv.owner == owner && inv.name == name) return true;
    return false;
}

void Scheduler::RunInvocations(uint64_t passSeq) {
    auto cmp = [](const Due& a, const Due& b) { return Later(a, b); };
    const int64_t now = clock_.timeTicks();
    std::vector<Due> later;  // due now but scheduled during this pass
    while (!invocationHeap_.empty() && invocationHeap_.front().tick <= now) {
        std::pop_heap(invocationHeap_.begin(), invocationHeap_.end(), cmp);
        Due d = invocationHeap_.back();
        invocationHeap_.pop_back();
        if (d.slot >= invocations_.size() || invocations_[d.slot].gen != d.gen || !invocations_[d.slot].alive) continue;
        // Entries made during this pass are held aside until the loop ends; pushed straight back,
        // they would be popped again at once and the loop would not finish.
        if (d.seq >= passSeq) {
            later.push_back(d);
            continue;
        }
        // Copy: the callback may schedule more and move the slots.
        std::function<void()> fn = invocations_[d.slot].fn;
        const int64_t period = invocations_[d.slot].period;
        fn();
        // Looked up only after the call, since fn may have grown the vector or freed this slot and
        // let another invocation take it.
        Invocation& inv = invocations_[d.slot];
        if (!inv.alive || inv.gen != d.gen) continue;  // cancelled by its own call
        // The next due time counts from the previous one: due at tick 100 with period 50 but run
        // at 130, it is next due at 150. When that is already past, its new seq still holds it for
        // the next pass, so it is called at most once per pass.
        if (period < 0) FreeInvocation(d.slot);
        else Schedule(invocationHeap_, d.tick + period, d.slot, d.gen, clock_.frameCount());
    }
    for (const Due& d : later) {
        invocationHeap_.push_back(d);
        std::push_heap(invocationHeap_.begin(), invocationHeap_.end(), cmp);
    }
}

// ---- routines ----

void Scheduler::Start(Owner owner, Routine routine) {
    // From here the slot owns the coroutine frame, and FreeRoutine or the destructor must destroy
    // it.
    Routine::Handle h = routine.Release();
    if (!h) return;
    uint32_t slot;
    if (!freeRoutines_.empty()) {
        slot = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        slot = static_cast<uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    RoutineSlot& s = routines_[slot];
    s.handle = h;
    s.owner = owner;
    s.alive = true;
    s.running = false;
    s.stopRequested = false;
    ++liveRoutines_;
    // Set before the first resume, because the awaitables reach the scheduler and slot through the
    // promise.
    h.promise().scheduler = this;
    h.promise().slot = slot;
    Resume(slot);
}

void Scheduler::Resume(uint32_t slot) {
    Routine::Handle h = routines_[slot].handle;
    routines_[slot].running = true;
    h.resume();
    RoutineSlot& s = routines_[slot];  // the vector may have grown
    s.running = false;
    // A stopped routine may just have queued a wait; FreeRoutine raises the generation, so that
    // entry goes stale.
    if (h.done() || s.stopRequested) {
        // Taken before FreeRoutine destroys the promise that holds it. The slot is freed before
        // the rethrow, so a throwing routine does not stay counted as live.
        std::exception_ptr error = h.promise().error;
        FreeRoutine(slot);
        if (error) std::rethrow_exception(error);
    }
}

void Scheduler::FreeRoutine(uint32_t slot) {
    RoutineSlot& s = routines_[slot];
    if (!s.alive) return;
    Routine::Handle h = s.handle;
    s.handle = {};
    s.alive = false;
    ++s.gen;
    --liveRoutines_;
    freeRoutines_.push_back(slot);
    // Destroyed last, when the slot is already consistent: destructors of the routine's locals may
    // call the scheduler and invalidate s.
    if (h) h.destroy();
}

void Scheduler::StopRoutines(Owner owner) {
    for (uint32_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (!s.alive || s.owner != owner) continue;
        // Destroying a coroutine that is not suspended is undefined, so Resume does it once
        // control returns.
        if (s.running) s.stopRequested = true;  // destroyed when it next suspends
        else FreeRoutine(i);
    }
}

void Scheduler::RemoveOwner(Owner owner) {
    StopRoutines(owner);
    CancelInvoke(owner);
}

void Scheduler::ScheduleWait(uint32_t slot, float seconds) {
    Schedule(routineHeap_, clock_.timeTicks() + std::max<int64_t>(0, Clock::ToTicks(seconds)), slot,
             routines_[slot].gen, clock_.frameCount());
}

void Scheduler::ScheduleFrame(uint32_t slot) {
    // The tick is unused here, as this list is selected by frame and seq instead of being ordered
    // as a heap.
    nextFrame_.push_back(Due{0, seq_++, slot, routines_[slot].gen, clock_.frameCount()});
}

void Scheduler::RunRoutines(uint64_t passSeq) {
    auto cmp = [](const Due& a, const Due& b) { return Later(a, b); };
    const int64_t now = clock_.timeTicks();
    const int64_t frame = clock_.frameCount();
    std::vector<Due> later;
    while (!routineHeap_.empty() && routineHeap_.front().tick <= now) {
        std::pop_heap(routineHeap_.begin(), routineHeap_.end(), cmp);
        Due d = routineHeap_.back();
        routineHeap_.pop_back();
        if (routines_[d.slot].gen != d.gen || !routines_[d.slot].alive) continue;
        // The frame test also holds back a wait begun earlier in this frame, before the pass, such
        // as a wait of 0 seconds.
        if (d.seq >= passSeq || d.frame >= frame) {
            later.push_back(d);
            continue;
        }
        Resume(d.slot);
    }
    for (const Due& d : later) {
        routineHeap_.push_back(d);
        std::push_heap(routineHeap_.begin(), routineHeap_.end(), cmp);
    }

    // One-frame waits begun before this frame resume now, in the order they began.
    std::vector<Due> ready;
    // Entries that must keep waiting move to the front and the ready ones to the back, both in
    // their original order.
    auto split = std::stable_partition(nextFrame_.begin(), nextFrame_.end(),
                                       [&](const Due& d) { return d.frame >= frame || d.seq >= passSeq; });
    // Copied out first, because resumed routines may append to nextFrame_ while the loop runs.
    ready.assign(split, nextFrame_.end());
    nextFrame_.erase(split, nextFrame_.end());
    for (const Due& d : ready)
        if (routines_[d.slot].alive && routines_[d.slot].gen == d.gen) Resume(d.slot);
}

void Scheduler::RunDue() {
    // Shared by both passes, so a wait begun by a routine that an invocation starts is not resumed
    // in the same pass.
    const uint64_t passSeq = seq_;
    RunInvocations(passSeq);
    RunRoutines(passSeq);
}

void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->ScheduleWait(h.promise().slot, seconds); }
void WaitFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->ScheduleFrame(h.promise().slot); }

}  // namespace sw
