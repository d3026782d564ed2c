// Renders the sample scene offscreen and writes it as a PNG: a quick look at the renderer.
// Usage: scurry_render_demo [OUTPUT.png] [WIDTH HEIGHT]
#include "examples/SampleScene.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderError.h"
#include "ui/GameSprites.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string output = argc > 1 ? argv[1] : "/tmp/scurry_render_demo.png";
    // A size counts only when both numbers are given: with "out.png 800" argc is 3 and the picture
    // stays 540 × 960.
    const int width = argc > 3 ? std::atoi(argv[2]) : 540;
    const int height = argc > 3 ? std::atoi(argv[3]) : 960;
    try {
        scurry::RegisterGameSprites();
        // The context must exist before the renderer, which makes its GL objects in it; being
        // declared first, it is also destroyed last.
        auto context = scurry::RenderContext::Create({"Scurry render demo", width, height});
        scurry::GlRendererOptions options;
        options.fontFile = SCURRY_FONT_FILE;
        auto renderer = scurry::GlRenderer::Create(options);
        const scurry::RenderFrame frame = scurry::BuildSampleScene(*renderer, width, height);
        const scurry::RenderStats stats = renderer->Draw(frame);
        scurry::WritePng(output, renderer->ReadPixels());
        std::printf("%s: %d items in %d draw calls on %s\n", output.c_str(), stats.itemsDrawn,
                    stats.drawCalls, context->Description().c_str());
    } catch (const scurry::RenderError& error) {
        // A RenderError from any step above ends here with exit status 2, after the renderer and
        // context have been unwound.
        std::fprintf(stderr, "scurry_render_demo: %s\n", error.what());
        return 2;
    }
    return 0;
}
