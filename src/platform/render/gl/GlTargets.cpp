/*
 * Owns the offscreen framebuffers for the scene and the shadow map. A scene picture goes through
 * SceneTarget in a fixed order: Resize, BindForDrawing, the draws, Resolve to merge the samples,
 * then Present to copy the result to framebuffer 0. ShadowTarget has a fixed size and keeps its
 * depth in a texture, so that a later pass can sample it. The methods change the framebuffer
 * binding and, except for Present and the shadow constructor, do not put framebuffer 0 back.
 */
#include "platform/render/gl/GlTargets.h"

#include "platform/render/RenderError.h"

#include <string>

namespace scurry::gl {

namespace {

// Tests whichever framebuffer is bound, so it must run right after the attachments are made.
void CheckComplete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw RenderError(std::string("the driver rejected the ") + what +
                          " framebuffer (status 0x" + std::to_string(status) + ")");
    }
}

}  // namespace

SceneTarget::~SceneTarget() {
    Release();
}

// GL ignores the name 0 in these deletes, so this also works on a target that was never sized.
void SceneTarget::Release() {
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteRenderbuffers(1, &colourBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteFramebuffers(1, &resolvedFramebuffer_);
    glDeleteRenderbuffers(1, &resolvedColour_);
    drawFramebuffer_ = colourBuffer_ = depthBuffer_ = resolvedFramebuffer_ = resolvedColour_ = 0;
    // Clearing the size makes the next Resize allocate, even for the same dimensions as before.
    width_ = height_ = 0;
}

void SceneTarget::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    Release();
    glGenRenderbuffers(1, &colourBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
    // Colour and depth use the same sample count; a framebuffer with differing counts would be
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                     height);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    CheckComplete("scene");

    glGenRenderbuffers(1, &resolvedColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedColour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolvedFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              resolvedColour_);
    CheckComplete("resolve");
    // Stored only after both checks pass. If one throws, the size stays 0, so the same request is
    // tried again, and the names left in the members are freed by the next Release.
    width_ = width;
    height_ = height;
}

void SceneTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, width_, height_);
}

void SceneTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
    // A blit that merges samples needs source and destination rectangles of equal size. Only
    // colour is copied, as the resolved framebuffer has no depth attachment.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void SceneTarget::Present() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies pixel for pixel without scaling, and shows what the last Resolve left, so drawing
    // done after that does not appear.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowTarget::ShadowTarget(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering together with the comparison mode lets one lookup blend four depth tests. A
    // filter that uses mipmaps would not work here, since only level 0 is allocated.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float lit[] = {1, 1, 1, 1};  // beyond the map every point counts as sunlit
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup yields 1, lit, when the tested depth is at most the stored one: 0.4 against 0.5 is
    // lit, 0.6 is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment to write or read.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    try {
        CheckComplete("shadow");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the names are
        // freed here.
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        throw;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowTarget::~ShadowTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
}

}  // namespace scurry::gl
