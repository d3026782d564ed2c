// The in-game HUD: the fever bar and the checkpoint progress.
#pragma once

#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "ui/MenuScript.h"

namespace scurry {

class GameMenu final : public MenuScript {
    SCURRY_COMPONENT(GameMenu)

  public:
    Ref<Image> feverBar;
    Ref<Node> feverBarParent;

    void Fields(FieldVisitor& f) override;

    /// Rebuilds the checkpoint markers of the progress bar for the level just generated.
    void CheckPointProgressionInitialisation();
};

}  // namespace scurry
