/*
 * Holds layer names by index and a matrix of ignored pairs, whose cleared bits mean that two
 * layers collide.
 */
#include "platform/data/LayerTable.h"

#include <algorithm>
#include <cassert>

namespace scurry {

LayerTable::LayerTable() : names{"Default"} {}

LayerTable::LayerTable(std::vector<std::string> layerNames) : names(std::move(layerNames)) {
    assert(!names.empty() && Count() <= kMaxLayers);
}

int LayerTable::IndexOf(std::string_view name) const {
    auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

bool LayerTable::Collide(int a, int b) const {
    return !ignored.at(a).test(b);
}

// Both rows are set so that Collide gives the same answer in either argument order.
void LayerTable::SetCollide(int a, int b, bool collide) {
    ignored.at(a).set(b, !collide);
    ignored.at(b).set(a, !collide);
}

}  // namespace scurry
