// A "+N" pickup that shuttles along its lane between z = −maxZ and +maxZ, gathers on the crowd's
// line (z = 0) during fever, and shrinks away when a crowd member touches it.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/WorldText.h"

namespace scurry {

class Multiplier final : public Behaviour {
    SCURRY_COMPONENT(Multiplier)

  public:
    /// Placed directly every physics step.
    Ref<RigidBody> rigid;
    /// Once true the pickup no longer moves and can no longer be collected.
    bool used = false;
    /// Shows "+N".
    Ref<WorldText> text;
    /// Takes the kind's material.
    Ref<MeshRenderer> skin;
    /// Index of the kind in PrefAndConst::allMultipliers.
    int skinID = 0;
    /// Lane counter of the pickup's lane (1 for the first lane of the level, medians counted).
    int lineID = 0;

    void Fields(FieldVisitor& f) override;
    void FixedUpdate() override;

    /// Draws the kind, labels and colours the pickup, and puts it at z = −maxZ of its lane with a
    /// start delay that grows with `lineID`. Called once the pickup is under its lane.
    void Initialisation();
    /// The crowd took it: it stops and shrinks away.
    void Disapear();

    /// Seconds of physics time left before it starts to move.
    float Delay() const { return delay; }
    /// +1 heading for +maxZ, −1 for −maxZ.
    int Sens() const { return sens; }
    /// The shrinking away that Disapear starts.
    Sequence DisapearSequence();

  private:
    float delay = 0;
    int sens = 1;
};

}  // namespace scurry
