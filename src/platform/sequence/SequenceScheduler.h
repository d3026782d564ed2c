// Keeps the running timed sequences of a world and resumes those that are due.
#pragma once

#include "platform/core/Object.h"
#include "platform/sequence/Sequence.h"

#include <memory>
#include <vector>

namespace scurry {

struct Clock;

class SequenceScheduler {
  public:
    explicit SequenceScheduler(const Clock& worldClock) : clock(worldClock) {}
    ~SequenceScheduler();

    SequenceHandle Start(Behaviour& owner, Sequence sequence);
    void Stop(const SequenceHandle& handle);
    /// Ends every sequence of `owner` (its object was destroyed or deactivated).
    void StopAll(Behaviour& owner);
    /// The frame loop's sequence step.
    void ResumeDue();
    std::size_t RunningCount() const;

  private:
    struct Entry {
        unsigned long long id;
        Behaviour* owner;
        std::shared_ptr<ObjectLife> ownerLife;
        Sequence::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    bool IsDue(const SequenceWait& wait) const;
    void Finish(Entry& entry);

    const Clock& clock;
    std::vector<std::unique_ptr<Entry>> entries;
    unsigned long long nextId = 1;
};

}  // namespace scurry
