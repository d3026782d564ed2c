// What MeshRenderer and SkinnedMeshRenderer share: the material list, the blend shape weight and
// the shadow switch. The designer's `materials` are shared records; game code that wants another
// look (a pickup's kind, a lost character's grey) sets this renderer's own materials instead.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/MaterialAsset.h"
#include "platform/render/Material.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace scurry {

class Renderer : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Renderer";

    void Fields(FieldVisitor& f) override;

    /// The designer's materials, one per slot. Shared records: read, never written.
    std::vector<Ref<MaterialAsset>> materials;
    /// Off: no mesh of this renderer casts a shadow, whatever its material says.
    bool castShadows = true;

    /// Weight of the mesh's one blend shape, in [0, 100]; for the bus, 100 is the plain bus and
    /// 0 fully bloated. Meshes without a blend shape ignore it.
    float BlendShapeWeight() const { return Clamp(blendShapeWeight, 0.0f, 100.0f); }
    /// Clamped to [0, 100]; a value that is not a finite number is refused.
    void SetBlendShapeWeight(float weight);

    /// Number of material slots: of the run-time list once one is set, else of `materials`.
    std::size_t MaterialCount() const;
    /// Slot 0 shows `material`'s look from now on; the other slots keep theirs.
    void SetMaterial(const MaterialAsset& material);
    /// Every slot replaced at once; the list may be longer or shorter than before. An empty
    /// entry shows the default white material.
    void SetMaterials(std::span<const Ref<MaterialAsset>> list);
    /// The look slot `index` is drawn with: the run-time material once set, else the designer's
    /// record; white for an empty entry or a slot past the end of the list.
    Material DrawnMaterial(std::size_t index) const;

  protected:
    Renderer() = default;

  private:
    /// Looks copied from the records game code set; the records themselves stay as they are.
    std::optional<std::vector<Material>> runtimeMaterials;
    float blendShapeWeight = 0;
};

}  // namespace scurry
