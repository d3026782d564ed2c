// Timed sequences: C++20 coroutines run by the frame loop. A function returning Sequence may
// co_await WaitSeconds (scaled time), WaitRealSeconds (real time) or NextFrame().
//
//   Sequence Blink(Light& light) {
//       while (true) { light.on = !light.on; co_await WaitSeconds(0.5f); }
//   }
//   behaviour.StartSequence(Blink(light));
#pragma once

#include <coroutine>
#include <memory>

namespace scurry {

class Behaviour;

/// When a suspended sequence may go on.
struct SequenceWait {
    enum class Kind { Scaled, Real, Frame } kind = Kind::Frame;
    double until = 0;        // seconds on the scaled or real clock, or a frame number
    int notBeforeFrame = 0;  // a timed wait lasts into the next frame at least
};

class Sequence {
  public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Held until StartSequence, which runs the body up to its first wait inside the call.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

  private:
    explicit Sequence(Handle h) : handle(h) {}
    Handle handle;
};

/// Waits `seconds` of scaled time (a frame at least).
struct WaitSeconds {
    explicit WaitSeconds(float duration) : seconds(duration) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale (a frame at least).
struct WaitRealSeconds {
    explicit WaitRealSeconds(float duration) : seconds(duration) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the next frame's sequence step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Identifies one started sequence, to stop it; empty when the start did nothing.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;

  private:
    friend class SequenceScheduler;
    explicit SequenceHandle(unsigned long long sequenceId) : id(sequenceId) {}
    unsigned long long id = 0;
};

}  // namespace scurry
