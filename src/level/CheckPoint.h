// The trigger in the middle of a checkpoint row. The crowd's first touch reaches it: the flag
// pole grows, a light pulse plays, and the level decides the win and the perfect run.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/WorldText.h"

namespace scurry {

class CheckPoint final : public Behaviour {
    SCURRY_COMPONENT(CheckPoint)

  public:
    /// The trigger; no code reads it.
    Ref<BoxCollider> collid;
    /// The arch; no code reads it.
    Ref<GameObject> skin;
    /// The progress share, "33%"; written by the level generator.
    Ref<WorldText> text;
    /// The flat frame behind the label; the generator tints it.
    Ref<MeshRenderer> cadre;
    /// An effect; no code reads it.
    Ref<GameObject> checkPointFx;
    /// Starts small and grows to full size when the checkpoint is reached; hidden on the last one.
    Ref<Node> flagPole;
    /// Set by the first "Player" touch, never cleared: each level makes new checkpoints.
    bool reached = false;

    void Fields(FieldVisitor& f) override;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void CheckPointReached();
};

}  // namespace scurry
