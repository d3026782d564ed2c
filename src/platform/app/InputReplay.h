// Plays a recorded session back: each event is fed before the frame it was recorded at.
#pragma once

#include "platform/app/InputEvent.h"
#include "platform/app/PointerScript.h"

#include <vector>

namespace scurry {

class InputReplay final : public PointerScript {
  public:
    /// `events` in frame order, as ReadInputRecording gives them.
    explicit InputReplay(std::vector<InputEvent> events);

    /// Feeds every event of the current frame, and any of earlier frames not yet fed.
    void BeforeFrame(double seconds, InputFeed& feed) override;

    /// The frame of the last event; −1 for an empty recording.
    int LastFrame() const;

  private:
    std::vector<InputEvent> events;
    size_t next = 0;
};

}  // namespace scurry
