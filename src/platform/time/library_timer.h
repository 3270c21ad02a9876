#pragma once
// Wall time spent inside a third-party library, summed by the backend around its calls into it
// (Bullet's step and queries, Detour's crowd and queries), so a benchmark can tell the engine's
// share of a frame from the library's. Off by default: a switched-off timer reads no clock.
// Measurement only: nothing in the game reads it.

#include <chrono>

namespace sw {

class LibraryTimer {
public:
    // Starts or stops summing; the sum is kept.
    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Returns the time summed so far [s, wall clock].
    double seconds() const { return seconds_; }

    // Sums the wall time of its own life while the timer is enabled.
    class Scope {
    public:
        explicit Scope(LibraryTimer& t) : timer_(t.enabled_ ? &t : nullptr) {
            if (timer_) start_ = std::chrono::steady_clock::now();
        }
        ~Scope() {
            if (timer_) timer_->seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LibraryTimer* timer_;
        std::chrono::steady_clock::time_point start_{};
    };

private:
    bool enabled_ = false;
    double seconds_ = 0;
};

}  // namespace sw
