// The game's UI pictures: panels, stars, the checkpoint marker, the hand, the haptics icons.
#pragma once

namespace scurry {

/// Registers every sprite the game's data and code name. A new HUD icon is one more entry here.
void RegisterGameSprites();

}  // namespace scurry
