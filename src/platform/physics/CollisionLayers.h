// Which collision layers touch. Every object carries a layer index (GameObject::layer); the data
// pack names the layers and fills the matrix. All layers touch each other until told otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace scurry {

class CollisionLayers {
  public:
    static constexpr int kCount = 32;

    CollisionLayers();

    /// Names layers 0, 1, 2... in order; layers past the end of the list keep their names. More
    /// than kCount names is an error: the extra ones are ignored.
    void SetLayerNames(std::span<const std::string> names);
    /// The name of a layer; empty for an unnamed or out-of-range one.
    const std::string& LayerName(int layer) const;
    /// The index of the layer with this name, or -1 when no layer has it.
    int LayerIndex(std::string_view name) const;

    /// Sets whether objects on layers `a` and `b` touch (both ways). Out-of-range layers are
    /// reported and ignored.
    void SetLayerCollision(int a, int b, bool collide);
    /// False when either layer is out of range.
    bool LayersCollide(int a, int b) const;
    /// Bit b set: `layer` and layer b touch; none for a layer out of range.
    std::uint32_t Mask(int layer) const { return IsValid(layer) ? masks[layer] : 0; }

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }

  private:
    std::array<std::string, kCount> names;
    std::array<std::uint32_t, kCount> masks;  // bit b of masks[a]: layers a and b touch
};

}  // namespace scurry
