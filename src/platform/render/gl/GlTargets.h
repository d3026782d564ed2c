// The renderer's offscreen framebuffers: the multisampled scene target, its resolved copy, and
// the sun's shadow map. Private to the render back end.
#pragma once

#include <epoxy/gl.h>

namespace scurry::gl {

class SceneTarget {
  public:
    explicit SceneTarget(int samples) : samples_(samples) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// (Re)allocates for a picture of `width` × `height` pixels when the size changed; throws
    /// RenderError when the driver rejects the framebuffer.
    void Resize(int width, int height);
    /// Binds the framebuffer the scene is drawn into.
    void BindForDrawing() const;
    /// Resolves the samples into the single-sampled copy that ReadPixels reads.
    void Resolve() const;
    /// Copies the resolved picture into framebuffer 0.
    void Present() const;
    GLuint ResolvedFramebuffer() const { return resolvedFramebuffer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    void Release();

    int samples_;
    int width_ = 0, height_ = 0;
    GLuint drawFramebuffer_ = 0, colourBuffer_ = 0, depthBuffer_ = 0;
    GLuint resolvedFramebuffer_ = 0, resolvedColour_ = 0;
};

class ShadowTarget {
  public:
    /// Throws RenderError when the driver rejects the depth-only framebuffer.
    explicit ShadowTarget(int size);
    ~ShadowTarget();
    ShadowTarget(const ShadowTarget&) = delete;
    ShadowTarget& operator=(const ShadowTarget&) = delete;

    void BindForDrawing() const;
    GLuint Texture() const { return texture_; }
    int Size() const { return size_; }

  private:
    int size_;
    GLuint framebuffer_ = 0, texture_ = 0;
};

}  // namespace scurry::gl
