// A text file of the pack, found by name (its file name without the extension); the input system
// reads its action asset from one.
#pragma once

#include "platform/core/Fields.h"

#include <string>

namespace scurry {

class TextAsset final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "Text";

    TextAsset(std::string assetName, std::string contents)
        : Asset(std::move(assetName)), text(std::move(contents)) {}

    const std::string& Text() const { return text; }

  private:
    std::string text;
};

}  // namespace scurry
