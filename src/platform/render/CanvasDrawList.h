// Turns a canvas and the graphics below it into the renderer's UI items. The UI lays itself out
// in pixels from the bottom left of the screen, y up; UI items are placed from the top left, y
// down, so every rect is flipped here, and turned and scaled as its RectTransform says.
#pragma once

#include "platform/render/RenderFrame.h"
#include "platform/ui/TextAlignment.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace scurry {

class Canvas;
class Image;
class Text;

/// The renderer's alignment for a UI or world text's.
TextAlign ToTextAlign(HorizontalAlignment alignment);

class CanvasDrawList {
  public:
    /// Appends the graphics of `canvas`'s subtree in its draw order (parents before children,
    /// earlier siblings first). Graphics that are disabled, inactive, without a RectTransform, of
    /// no size or with nothing to show are left out.
    void Append(const Canvas& canvas, std::vector<UiItem>& out);

  private:
    struct Placement;

    void AddImage(const Image& image, const Placement& placement, std::vector<UiItem>& out);
    void AddText(const Text& text, const Placement& placement, std::vector<UiItem>& out) const;

    /// Unknown sprite names already reported, so a bad name logs once rather than every frame.
    std::unordered_set<std::string> reportedSprites;
};

}  // namespace scurry
