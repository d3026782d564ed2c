// The collision layers of a pack: their names, in index order, and which pairs of layers touch.
// Every pair touches unless the pack says otherwise.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

class LayerTable {
  public:
    static constexpr int kMaxLayers = 32;

    /// One layer, "Default".
    LayerTable();
    /// Layers in index order: 1 to kMaxLayers names, no two alike (the loader checks them).
    explicit LayerTable(std::vector<std::string> names);

    int Count() const { return static_cast<int>(names.size()); }
    const std::string& Name(int index) const { return names.at(index); }
    /// −1 when there is no layer of that name.
    int IndexOf(std::string_view name) const;

    /// Whether objects on layers `a` and `b` collide; symmetric.
    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);

  private:
    std::vector<std::string> names;
    std::array<std::bitset<kMaxLayers>, kMaxLayers> ignored{};
};

}  // namespace scurry
