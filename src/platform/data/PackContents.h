// Private to the data library: everything a loaded pack owns. Scene definitions share it, so the
// assets their scenes refer to live as long as a world can still load one of them.
#pragma once

#include "platform/core/Template.h"
#include "platform/data/LayerTable.h"
#include "platform/data/SceneBlueprint.h"
#include "platform/data/TextAsset.h"

#include <memory>
#include <vector>

namespace scurry {

struct PackContents {
    LayerTable layers;
    std::vector<std::unique_ptr<Template>> templates;
    std::vector<std::unique_ptr<Asset>> records;
    std::vector<std::unique_ptr<TextAsset>> texts;
    std::vector<SceneBlueprint> scenes;  ///< every scene of the pack
    std::vector<const SceneBlueprint*> buildList;
};

}  // namespace scurry
