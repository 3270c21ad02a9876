#pragma once
// Timed routines as C++20 coroutines. A component starts one with StartRoutine(Foo(args));
// it runs at once up to its first wait, then resumes in the frame stage for routines:
//
//   Routine Grenade::Explode(bool player) {
//       collider->SetEnabled(false);
//       co_await Wait(0.2f);          // scaled seconds; a time scale of 0 holds it
//       collider->SetEnabled(true);
//       co_await NextFrame();         // exactly one frame
//   }
//
// Take arguments by value: the routine outlives the call that started it.
// A routine stops (its frame is destroyed) when its owner's object is deactivated or
// destroyed, or on StopAllRoutines.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sw {

class Scheduler;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t slot = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Awaitable: resumes once the scaled time waited is at least seconds (never in the frame it began).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Awaitable: resumes in the next frame, whatever the time scale.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits seconds of scaled time.
inline WaitSeconds Wait(float seconds) { return WaitSeconds{seconds}; }
// Waits one frame.
inline WaitFrame NextFrame() { return WaitFrame{}; }

}  // namespace sw
