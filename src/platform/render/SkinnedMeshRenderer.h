// A figure made of rigid parts that ride the bones of a skeleton: each part is one mesh record
// drawn at its bone's world pose times its own offset, with one slot of the renderer's material
// list. Replacing every material (a lost character turning grey) is SetMaterials on that list.
#pragma once

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/data/MeshAsset.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace scurry {

struct SkinnedPart {
    /// The bone the part rides; empty: the renderer's own node.
    Ref<Node> bone;
    /// Empty: the part is not drawn.
    Ref<MeshAsset> mesh;
    /// Slot of the renderer's material list; a slot past its end draws white.
    int materialIndex = 0;
    /// The part's pose in its bone's space.
    Vec3 offsetPosition{0, 0, 0};
    Quat offsetRotation{1, 0, 0, 0};
    Vec3 offsetScale{1, 1, 1};

    void Fields(FieldVisitor& f);
    /// Part space to bone space.
    Mat4 Offset() const;
};

class SkinnedMeshRenderer final : public Renderer {
    SCURRY_COMPONENT(SkinnedMeshRenderer)

  public:
    void Fields(FieldVisitor& f) override;
    /// A procedural part mesh must be one the game registered.
    void Validate(CheckReport& report) const;

    std::vector<SkinnedPart> parts;
};

}  // namespace scurry
