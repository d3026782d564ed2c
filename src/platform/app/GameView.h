// A GL context with the renderer that draws the game into it: the window's, or an offscreen
// one for a headless screenshot.
#pragma once

#include "platform/render/Bitmap.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderContext.h"

#include <memory>
#include <string>

namespace scurry {

class GameSetup;

class GameView {
  public:
    /// Opens the context and the renderer, drawing texts in `fontFile`. Throws RenderError with
    /// the reason when either cannot be made.
    static std::unique_ptr<GameView> Open(const RenderContextOptions& options,
                                          const std::string& fontFile);

    /// Draws the game's picture of the current frame at the drawable's size and shows it.
    void Draw(GameSetup& game);
    /// The last picture drawn, top row first; empty before the first Draw.
    Bitmap Picture() const { return renderer->ReadPixels(); }

    RenderContext& Context() const { return *context; }

  private:
    GameView(std::unique_ptr<RenderContext> context, std::unique_ptr<GlRenderer> renderer);

    // The renderer's GL objects go before the context that holds them.
    std::unique_ptr<RenderContext> context;
    std::unique_ptr<GlRenderer> renderer;
};

}  // namespace scurry
