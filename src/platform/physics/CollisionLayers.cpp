/*
 * Keeps layer names and a symmetric matrix of which layers touch, one 32-bit mask per layer.
 * Setting a pair writes both halves, so a query may read either layer's mask. Indices are checked
 * before they reach a shift or an array.
 */
#include "platform/physics/CollisionLayers.h"

#include "platform/core/Log.h"

#include <string>

namespace scurry {

CollisionLayers::CollisionLayers() {
    masks.fill(~std::uint32_t{0});
}

void CollisionLayers::SetLayerNames(std::span<const std::string> list) {
    if (list.size() > names.size())
        Log::Error("collision layers: " + std::to_string(list.size()) + " names given, only " +
                   std::to_string(kCount) + " layers exist; the rest are ignored");
    for (std::size_t i = 0; i < list.size() && i < names.size(); ++i)
        names[i] = list[i];
}

const std::string& CollisionLayers::LayerName(int layer) const {
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string none;
    return IsValid(layer) ? names[layer] : none;
}

int CollisionLayers::LayerIndex(std::string_view name) const {
    // Unnamed layers hold empty names, so without this check an empty query would find the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

void CollisionLayers::SetLayerCollision(int a, int b, bool collide) {
    if (!IsValid(a) || !IsValid(b)) {
        Log::Error("collision layers: layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                   ") is out of range 0.." + std::to_string(kCount - 1));
        return;
    }
    // For layers 3 and 5, bit 5 of masks[3] and bit 3 of masks[5] change together.
    const std::uint32_t bitA = std::uint32_t{1} << a, bitB = std::uint32_t{1} << b;
    if (collide) {
        masks[a] |= bitB;
        masks[b] |= bitA;
    } else {
        masks[a] &= ~bitB;
        masks[b] &= ~bitA;
    }
}

bool CollisionLayers::LayersCollide(int a, int b) const {
    if (!IsValid(a) || !IsValid(b)) return false;
    return (masks[a] >> b) & 1u;
}

}  // namespace scurry
