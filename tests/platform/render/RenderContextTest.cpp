/*
 * Creates render contexts to check their size, their repeated creation and the refusal of
 * impossible sizes. Where a context cannot be created, the first two tests skip instead of
 * failing.
 */
#include "platform/render/RenderContext.h"
#include "platform/render/RenderError.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

TEST(RenderContext, HiddenContextHasTheRequestedSize) {
    std::unique_ptr<RenderContext> context;
    try {
        context = RenderContext::Create({"scurry tests", 120, 200});
    } catch (const RenderError& error) {
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error.what();
    }
    EXPECT_EQ(context->DrawableWidth(), 120);
    EXPECT_EQ(context->DrawableHeight(), 200);
    EXPECT_NE(context->WindowId(), 0u);
    context->Swap();
}

TEST(RenderContext, ContextsCanBeMadeOneAfterAnother) {
    for (int i = 0; i < 2; ++i) {
        try {
            // The context is destroyed at the end of each turn, so the second one starts after the
            // first has gone.
            auto context = RenderContext::Create({"scurry tests", 16, 16});
            EXPECT_EQ(context->DrawableWidth(), 16);
        } catch (const RenderError& error) {
            GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error.what();
        }
    }
}

// Needs no skip, since refusal comes before a window or OpenGL is involved.
TEST(RenderContext, ImpossibleSizesAreRefusedBeforeAnyWindowOpens) {
    // Covers zero in either direction, a negative width and one that is too large.
    for (const auto& [width, height] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {9000, 10}}) {
        RenderContextOptions options;
        options.width = width;
        options.height = height;
        try {
            RenderContext::Create(options);
            FAIL() << width << "x" << height << " was accepted";
        } catch (const RenderError& error) {
            // The message must quote the rejected width, as in "9000x".
            EXPECT_NE(std::string(error.what()).find(std::to_string(width) + "x"),
                      std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace scurry
