// The warning sign in the middle of a train lane: hidden until the locomotive approaches, then
// it pops up and counts "!", "3", "2", "1", "0" so that "0" shows as the train's front arrives.
#pragma once

#include "platform/core/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/WorldText.h"

namespace scurry {

class Line;

class TrainWarner final : public Behaviour {
    SCURRY_COMPONENT(TrainWarner)

  public:
    /// The train lane; its first vehicle is the locomotive, which never leaves the list.
    Ref<Line> trainTrack;
    /// World units between the sign and the point ahead of the locomotive that starts the count.
    float closeDistance = 0;
    /// Shows the countdown.
    Ref<WorldText> text;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// True while a countdown (or the second after it) runs.
    bool SequenceOn() const { return sequenceOn; }
    /// The countdown over `time` seconds of scaled time, then a second before re-arming; the
    /// approach test starts it.
    Sequence WarningSequence(float time);

  private:
    bool sequenceOn = false;
};

}  // namespace scurry
