/*
 * Resolves which material each slot is drawn with. The designer's records apply until SetMaterial
 * or SetMaterials creates the run-time list, which from then on answers both MaterialCount and
 * DrawnMaterial.
 */
#include "platform/render/Renderer.h"

#include "platform/render/AssetLooks.h"
#include "platform/ui/UiChecks.h"

namespace scurry {

namespace {

Material LookOf(const Ref<MaterialAsset>& record) {
    return record ? ToMaterial(*record) : Material{};
}

}  // namespace

void Renderer::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("materials", materials);
    f("blendShapeWeight", blendShapeWeight);
    f("castShadows", castShadows);
}

void Renderer::SetBlendShapeWeight(float weight) {
    if (!UiChecks::Finite(weight)) {
        UiChecks::ReportIgnored(*this, "blend shape weight is not a finite number");
        return;
    }
    blendShapeWeight = Clamp(weight, 0.0f, 100.0f);
}

std::size_t Renderer::MaterialCount() const {
    return runtimeMaterials ? runtimeMaterials->size() : materials.size();
}

void Renderer::SetMaterial(const MaterialAsset& material) {
    if (!runtimeMaterials) {
        // The first call copies every designer slot, so the others keep their look; later changes
        // to those records or to the list no longer show.
        runtimeMaterials.emplace();
        for (const Ref<MaterialAsset>& record : materials)
            runtimeMaterials->push_back(LookOf(record));
    }
    // Without any designer materials there is no slot 0 to overwrite yet.
    if (runtimeMaterials->empty()) runtimeMaterials->emplace_back();
    runtimeMaterials->front() = ToMaterial(material);
}

void Renderer::SetMaterials(std::span<const Ref<MaterialAsset>> list) {
    // An empty list still counts as set: MaterialCount becomes 0 and the designer's materials do
    // not return.
    runtimeMaterials.emplace();
    for (const Ref<MaterialAsset>& record : list)
        runtimeMaterials->push_back(LookOf(record));
}

Material Renderer::DrawnMaterial(std::size_t index) const {
    if (runtimeMaterials)
        return index < runtimeMaterials->size() ? (*runtimeMaterials)[index] : Material{};
    return index < materials.size() ? LookOf(materials[index]) : Material{};
}

}  // namespace scurry
