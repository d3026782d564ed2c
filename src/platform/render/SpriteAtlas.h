// All sprites packed into one picture, so the whole UI draws from one texture.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace scurry {

struct SpriteRegion {
    Vec2 uvMin{0, 0};  ///< top left in the atlas, 0..1
    Vec2 uvMax{0, 0};
    float sliceBorder = 0;  ///< see SpriteSliceBorder
};

class SpriteAtlas {
  public:
    /// Rasterizes every sprite at `spriteSize` pixels and packs them.
    static SpriteAtlas Build(int spriteSize = 128);

    const Bitmap& Picture() const { return picture_; }
    /// The region of sprite `name`; "white" for a name that is not a sprite.
    const SpriteRegion& Find(std::string_view name) const;

  private:
    Bitmap picture_;
    std::unordered_map<std::string, SpriteRegion> regions_;
};

}  // namespace scurry
