// A stand for looking at a figure: it puts a copy of `figure` on its node before the first
// frame, sets it running or idle (or fires a trigger), and after `limpAfter` seconds lets it go
// limp as a ragdoll (optionally pushed and greyed), the way a crowd member falls when a car hits
// it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/data/MaterialAsset.h"
#include "platform/sequence/Sequence.h"

#include <string>

namespace scurry {

class FigureStand final : public Behaviour {
    SCURRY_COMPONENT(FigureStand)

  public:
    void Fields(FieldVisitor& f) override;
    void Start() override;

    /// The copy on the stand; null before the first frame.
    GameObject* Figure() const;
    /// Turns the figure into a ragdoll at once: main capsule off, animator off, main body
    /// kinematic, bones limp, the push on every bone, the grey on every material slot.
    void GoLimp();

    Ref<Template> figure;
    /// The animator's "Running".
    bool running = false;
    /// A trigger set on the animator at the start ("Win"); empty: none.
    std::string trigger;
    /// Seconds before the figure goes limp; negative: never.
    float limpAfter = -1;
    /// Path of the skeleton's root bone under the figure.
    std::string hips = "Hips";
    /// Impulse given to every bone as it goes limp, newton-seconds.
    Vec3 push{0, 0, 0};
    /// Shown on every material slot once limp; empty: the figure keeps its colours.
    Ref<MaterialAsset> limpMaterial;

  private:
    Sequence LimpLater();

    Ref<GameObject> copy;
};

}  // namespace scurry
