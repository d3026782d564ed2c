// A shared offscreen context and renderer for the GL tests, and small helpers to read pictures.
#pragma once

#include "platform/render/GlRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderError.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>

namespace scurry {

class GlTest : public testing::Test {
  protected:
    void SetUp() override {
        try {
            context_ = RenderContext::Create({"scurry tests", 96, 96});
        } catch (const RenderError& error) {
            GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error.what();
        }
        GlRendererOptions options;
        options.fontFile = SCURRY_FONT_FILE;
        options.shadowMapSize = 1024;
        renderer_ = GlRenderer::Create(options);
    }

    /// A camera at the origin looking along +Z, on a small square viewport.
    static RenderFrame Frame(int size = 96) {
        RenderFrame frame;
        frame.camera.position = {0, 0, 0};
        frame.camera.rotation = Quat(1, 0, 0, 0);
        frame.camera.viewportWidth = size;
        frame.camera.viewportHeight = size;
        frame.clearColour = {0, 0, 0, 1};
        frame.fog.enabled = false;
        return frame;
    }

    static Material Unlit(const Rgba& colour) {
        Material material;
        material.baseColour = colour;
        material.unlit = true;
        return material;
    }

    DrawItem Box(const Vec3& position, const Vec3& size, const Material& material) {
        return {renderer_->LoadMesh(MeshDesc::Box(size)), glm::translate(Mat4(1), position),
                material, 0};
    }

    /// The pixel at screen (x, y) of the last frame, as 0..255 values.
    Vec4 Pixel(const Bitmap& image, float x, float y) const {
        const std::uint8_t* p = image.At(static_cast<int>(x), static_cast<int>(y));
        return {p[0], p[1], p[2], p[3]};
    }

    /// Draws `frame`, checking the driver saw no misuse, and reads one pixel.
    Vec4 DrawAndRead(const RenderFrame& frame, const Vec2& pixel) {
        Draw(frame);
        return Pixel(renderer_->ReadPixels(), pixel.x, pixel.y);
    }

    RenderStats Draw(const RenderFrame& frame) {
        const RenderStats stats = renderer_->Draw(frame);
        EXPECT_EQ(stats.glErrors, 0);
        return stats;
    }

    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<GlRenderer> renderer_;
};

inline void ExpectColour(const Vec4& actual, const Vec3& expected, float tolerance,
                         const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace scurry
