// Drives the loading scene: pulses its label, waits a designer-set time, then loads the game scene
// asynchronously; the game scene replaces this one once it is ready.
#pragma once

#include "platform/core/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Text.h"

namespace scurry {

class LoadingScreenManager final : public Behaviour {
    SCURRY_COMPONENT(LoadingScreenManager)

  public:
    /// Build index of the scene to load.
    int sceneIndex = 0;
    /// Seconds of scaled time before the load starts.
    float waitTime = 0;
    Ref<Text> loadingText;

    void Fields(FieldVisitor& f) override;
    void Awake() override;

  private:
    Sequence LoadingScene(int index);
};

}  // namespace scurry
