// The OpenGL 3.3 renderer: draws a RenderFrame into an offscreen target (sun shadows, Lambert
// and ambient light, fog, transparency, world texts, UI) and copies it to the current window.
#pragma once

#include "platform/render/Bitmap.h"
#include "platform/render/Font.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDesc.h"
#include "platform/render/MeshHandle.h"
#include "platform/render/RenderFrame.h"

#include <memory>
#include <string>

namespace scurry {

struct GlRendererOptions {
    std::string fontFile;  ///< a TrueType font, for every text
    /// Where the baked font atlas is kept between starts (see Font::Load); empty bakes it anew.
    std::string fontCacheDirectory = Font::DefaultCacheDirectory();
    int shadowMapSize = 2048;  ///< texels on a side
    int msaaSamples = 4;       ///< 1 turns multisampling off; clamped to what the driver offers
    int spriteSize = 128;      ///< pixels on a side of each generated sprite
};

struct RenderStats {
    int drawCalls = 0;
    int itemsDrawn = 0;
    int itemsCulled = 0;  ///< wholly outside the camera's view
    /// Items skipped because their mesh handle was null, unloaded or never issued.
    int itemsSkipped = 0;
    /// OpenGL errors raised while drawing the frame; anything but 0 is a fault of the renderer.
    int glErrors = 0;
};

class GlRenderer {
  public:
    /// Needs an OpenGL 3.3 core context current on this thread (see RenderContext). Throws
    /// RenderError when there is none, when it is too old, or when the font cannot be read.
    static std::unique_ptr<GlRenderer> Create(const GlRendererOptions& options);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// The mesh for `desc`, built and uploaded on first use, then shared by every equal desc.
    /// Throws RenderError for a desc that Validate rejects.
    MeshHandle LoadMesh(const MeshDesc& desc);
    /// Uploads a mesh of one's own. Throws RenderError for a mesh that Validate rejects.
    MeshHandle UploadMesh(const Mesh& mesh);
    /// Frees the mesh; the handle (and its copies) then draw nothing. Unknown handles are ignored.
    void UnloadMesh(MeshHandle handle);
    bool IsLoaded(MeshHandle handle) const;

    /// Draws `frame` at its camera's viewport size, then copies the picture to the current
    /// context's window (framebuffer 0) at the same size.
    RenderStats Draw(const RenderFrame& frame);
    /// The last drawn frame, top row first; empty before the first Draw.
    Bitmap ReadPixels() const;

    const Font& TextFont() const;

  private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace scurry
