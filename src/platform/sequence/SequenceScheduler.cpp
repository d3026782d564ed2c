/*
 * Runs coroutines on behalf of behaviours. Start takes a sequence over and runs it to its first
 * wait, ResumeDue continues those whose wait is over, and Stop and StopAll end them early. All end
 * in Finish, which destroys the coroutine; the emptied entries stay in the list until ResumeDue
 * sweeps them out.
 */
#include "platform/sequence/SequenceScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace scurry {

namespace {
// Absorbs rounding in summed frame times: a wait until 1.5 is due when the clock reads 1.4999995.
constexpr double kTimeEpsilon = 1e-6;
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& entry : entries)
        if (entry->handle) entry->handle.destroy();
}

SequenceHandle SequenceScheduler::Start(Behaviour& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    // A refused sequence is destroyed without running any of its body.
    if (!owner.GetGameObject().ActiveInScene() || owner.IsDestroyRequested()) {
        handle.destroy();
        return {};
    }
    entries.push_back(std::make_unique<Entry>(Entry{nextId++, &owner, owner.Life(), handle}));
    Entry& entry = *entries.back();
    ++owner.runningSequences;
    // While this is set, Stop and StopAll only mark the entry, and the check after the resume
    // finishes it.
    entry.running = true;
    handle.resume();
    entry.running = false;
    SequenceHandle id(entry.id);
    if (entry.stopped || handle.done()) Finish(entry);
    return id;
}

void SequenceScheduler::Finish(Entry& entry) {
    // The empty handle makes a second call harmless, so the owner's count drops once per sequence.
    // It is touched only while the owner still lives.
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
        if (entry.ownerLife->target) --entry.owner->runningSequences;
    }
    entry.stopped = true;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    for (auto& entry : entries) {
        if (entry->id != handle.id || entry->stopped) continue;
        // A sequence that stops itself is destroyed once it has suspended, not under its own feet.
        if (entry->running) {
            entry->stopped = true;
        } else {
            Finish(*entry);
        }
    }
}

void SequenceScheduler::StopAll(Behaviour& owner) {
    for (auto& entry : entries) {
        // The life check comes before a match is accepted, as a new behaviour may occupy the
        // address of a dead one.
        if (entry->owner != &owner || entry->stopped || !entry->ownerLife->target) continue;
        if (entry->running) {
            entry->stopped = true;
        } else {
            Finish(*entry);
        }
    }
}

bool SequenceScheduler::IsDue(const SequenceWait& wait) const {
    // The clock has already moved on by the frame a wait began in: a wait of nought would
    // otherwise end in the very frame that started it.
    if (clock.frameCount < wait.notBeforeFrame) return false;
    switch (wait.kind) {
        case SequenceWait::Kind::Scaled:
            return clock.time + kTimeEpsilon >= wait.until;
        case SequenceWait::Kind::Real:
            return clock.realTime + kTimeEpsilon >= wait.until;
        case SequenceWait::Kind::Frame:
            return clock.frameCount >= wait.until;
    }
    return true;
}

void SequenceScheduler::ResumeDue() {
    // By index and through stable Entry addresses: a resumed sequence may start others.
    const std::size_t count = entries.size();
    // Sequences started during the loop lie beyond the count; Start has already run their first
    // step, so they wait for the next call.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        if (entry.stopped) continue;
        if (!entry.ownerLife->target) {
            Finish(entry);
            continue;
        }
        if (!IsDue(entry.handle.promise().wait)) continue;
        entry.running = true;
        entry.handle.resume();
        entry.running = false;
        if (entry.stopped || entry.handle.done()) Finish(entry);
    }
    // Removal waits until the loop is over, so that indices stay valid while sequences run.
    std::erase_if(entries,
                  [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->handle; });
}

std::size_t SequenceScheduler::RunningCount() const {
    // Stopped entries not yet swept out are left out of the count.
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](auto& e) { return !e->stopped; }));
}

}  // namespace scurry
