// Draws one mesh record at its node, with the first material for the whole mesh. A disabled
// renderer, or one on an object that is not active in its scene, draws nothing.
#pragma once

#include "platform/core/ComponentRegistry.h"
#include "platform/data/MeshAsset.h"
#include "platform/render/Renderer.h"

namespace scurry {

class MeshRenderer final : public Renderer {
    SCURRY_COMPONENT(MeshRenderer)

  public:
    void Fields(FieldVisitor& f) override;
    /// A procedural mesh must be one the game registered.
    void Validate(CheckReport& report) const;

    /// Empty: nothing is drawn.
    Ref<MeshAsset> mesh;
};

}  // namespace scurry
