/*
 * Gives Sequence sole ownership of its coroutine and records in the promise what each awaited wait
 * is waiting for. The awaiters resume nothing themselves; the scheduler reads the stored wait and
 * decides.
 */
#include "platform/sequence/Sequence.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <exception>
#include <string>

namespace scurry {

void Sequence::promise_type::unhandled_exception() {
    // A failing sequence ends; the game goes on.
    try {
        // Returning normally from here takes the coroutine to its final suspend point, where
        // done() is true and the scheduler can destroy it.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("timed sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("timed sequence ended by an exception");
    }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) handle.destroy();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    const Clock& clock = World::Current().GetClock();
    // At time 10 in frame 100, a wait of 0.5 is stored as until 10.5 and not before frame 101.
    h.promise().wait = {SequenceWait::Kind::Scaled, clock.time + seconds, clock.frameCount + 1};
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
    const Clock& clock = World::Current().GetClock();
    h.promise().wait = {SequenceWait::Kind::Real, clock.realTime + seconds, clock.frameCount + 1};
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    h.promise().wait = {SequenceWait::Kind::Frame,
                        static_cast<double>(World::Current().GetClock().frameCount + 1)};
}

}  // namespace scurry
