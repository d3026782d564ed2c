/*
 * Pairs a render context with the renderer that draws into it. Open builds both, and each Draw
 * asks the game for a frame at the drawable's current size, renders it and swaps.
 */
#include "platform/app/GameView.h"

#include "platform/app/GameSetup.h"

namespace scurry {

GameView::GameView(std::unique_ptr<RenderContext> renderContext,
                   std::unique_ptr<GlRenderer> glRenderer)
    : context(std::move(renderContext)), renderer(std::move(glRenderer)) {}

std::unique_ptr<GameView> GameView::Open(const RenderContextOptions& options,
                                         const std::string& fontFile) {
    auto context = RenderContext::Create(options);
    auto renderer = GlRenderer::Create({.fontFile = fontFile});
    // The constructor is private, out of reach of make_unique.
    return std::unique_ptr<GameView>(new GameView(std::move(context), std::move(renderer)));
}

void GameView::Draw(GameSetup& game) {
    const int width = context->DrawableWidth(), height = context->DrawableHeight();
    if (width < 1 || height < 1) return;  // a minimised window shows nothing
    // Comes before BuildFrame, which may already upload meshes through the renderer.
    context->MakeCurrent();
    renderer->Draw(game.BuildFrame(*renderer, width, height));
    context->Swap();
}

}  // namespace scurry
