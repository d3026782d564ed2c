// A window with an OpenGL 3.3 core context, shown on screen or kept offscreen for headless runs
// and screenshots. Input and window events belong to the window driver, not here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace scurry {

struct RenderContextOptions {
    std::string title = "Scurry";
    int width = 540;  ///< pixels
    int height = 960;
    /// false: no visible window. SDL's offscreen video driver is tried first (it needs no
    /// display), then a hidden window under the default driver.
    bool visible = false;
    bool vsync = false;
};

class RenderContext {
  public:
    /// Opens the window and makes its context current on this thread. Throws RenderError with
    /// SDL's reason when no video driver, window or 3.3 core context can be had.
    static std::unique_ptr<RenderContext> Create(const RenderContextOptions& options);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    void MakeCurrent();
    /// Shows what was drawn into framebuffer 0.
    void Swap();
    int DrawableWidth() const;  ///< pixels of the GL drawable, which HiDPI may make larger
    int DrawableHeight() const;
    /// SDL's id of the window, for the window driver to match events against.
    std::uint32_t WindowId() const;
    /// e.g. "offscreen, llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Core Profile) Mesa 22.3.6".
    std::string Description() const;

  private:
    struct Impl;
    explicit RenderContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace scurry
