// The in-game HUD: the progress bar with a marker and a star per checkpoint, the fever bar, and
// the fever and perfect-run banners.
#pragma once

#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/MenuScript.h"

#include <optional>
#include <vector>

namespace scurry {

/// One checkpoint marker of the progress bar.
class CheckPointData {
  public:
    CheckPointData(Ref<Image> parent, Ref<Image> child, float position)
        : parentImage(parent), childImage(child), imagePosition(position) {}

    /// The marker, a copy of the registry's `checkPointUI` template.
    Ref<Image> parentImage;
    /// The star: the image on the marker's first child.
    Ref<Image> childImage;
    /// The checkpoint's world x over the road width: 0 at the start, 1 at the far side.
    float imagePosition;
};

class GameMenu final : public MenuScript {
    SCURRY_COMPONENT(GameMenu)

  public:
    /// The level progress bar; the parent of its parent hosts the checkpoint markers.
    Ref<Image> progressionBar;
    Ref<Text> feverText;
    Ref<Text> perfectText;
    /// The fever charge, filled by the crowd's fever.
    Ref<Image> feverBar;
    /// The whole fever bar, shown while it holds a charge.
    Ref<Node> feverBarParent;

    void Fields(FieldVisitor& f) override;
    void Update() override;

    /// Fills the progress bar up to the crowd and pops the stars of the checkpoints it reached.
    void UpdateStars();
    /// Rebuilds the checkpoint markers for the level just generated, every star off.
    void CheckPointProgressionInitialisation();
    /// The perfect banner scales in, holds and scales out.
    void ShowPerfectText();
    void ShowFeverText();
    void HideFeverText();

    /// The markers of the current level in checkpoint order; none before the first level.
    const std::optional<std::vector<CheckPointData>>& CheckPointDatas() const {
        return checkPointDatas;
    }

  private:
    std::optional<std::vector<CheckPointData>> checkPointDatas;
};

}  // namespace scurry
