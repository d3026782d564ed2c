/*
 * Draws a RenderFrame with OpenGL into an off-screen scene target, then resolves and presents it.
 * Create checks the context, loads the font and builds the programs, textures and buffers. Each
 * Draw sorts the items into casters, opaque and transparent lists, packs their records into one
 * shared instance buffer, and runs the shadow, scene and overlay passes over it in that order. The
 * passes hand GL state to one another, so each sets what it relies on. The calls that touch GL,
 * destruction included, need the renderer's context current on the calling thread.
 */
#include "platform/render/GlRenderer.h"

#include "platform/render/Frustum.h"
#include "platform/render/RenderError.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiGeometry.h"
#include "platform/render/gl/GlMeshStore.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlTargets.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace scurry {

namespace {

constexpr int kMaxViewport = 8192;

// Neighbouring instance records that share a mesh and go out in one instanced call. The mesh
// pointer belongs to the mesh store; AddRuns renews it before each frame's passes use it.
struct Run {
    const gl::GpuMesh* mesh;
    size_t first;  // record index in the instance buffer
    size_t count;
};

// Uniform locations of the lit program. CreatePrograms fills them by position, so the order here
// and the order there must agree.
struct LitUniforms {
    GLint viewProjection, lightViewProjection, normalOffset, toSun, sunColour, ambient,
        cameraPosition, fogColour, fog, shadowMap, shadow;
};

// Also filled by position in CreatePrograms.
struct UiUniforms {
    GLint transform, sprites, font, edge;
};

Vec3 Rgb(const Rgba& c) {
    return {c.r, c.g, c.b};
}

void CheckContext() {
    // Tested before the version, because asking for the version already needs a current context.
    if (SDL_GL_GetCurrentContext() == nullptr) {
        throw RenderError(
            "no OpenGL context is current on this thread; create a RenderContext "
            "before the renderer");
    }
    // The version is ten times the major number plus the minor one, so 33 stands for 3.3.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        throw RenderError("the current OpenGL context is version " +
                          std::to_string(epoxy_gl_version()) + ", 3.3 core is needed");
    }
}

constexpr int kSpriteMipLevels = 3;  // the atlas gutters cover this many halvings

// Leaves the new texture bound, which MakeSpriteTexture relies on to add its smaller levels.
GLuint MakeTexture(GLint internalFormat, GLenum format, int width, int height, const void* pixels,
                   bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. GL's default of 4 would expect padding after one-channel rows whose
    // width is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    // Without this limit GL expects levels all the way down to 1x1 and treats the texture as
    // incomplete.
    if (mipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSpriteMipLevels);
    return texture;
}

// The sprite atlas with its smaller levels made here: the driver's own mipmap generation costs a
// shader compile at start-up on a software renderer, longer than the halving itself.
GLuint MakeSpriteTexture(const Bitmap& picture) {
    const GLuint texture =
        MakeTexture(GL_RGBA8, GL_RGBA, picture.width, picture.height, picture.rgba.data(), true);
    // Each level is made from the one before, so a picture 1024 wide goes to 512, 256 and 128. GL
    // accepts the chain only if every level has exactly the halved size.
    Bitmap level = picture;
    for (int i = 1; i <= kSpriteMipLevels; ++i) {
        level = level.HalfSize();
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
    }
    return texture;
}

// Rejects empty and oversized views before Draw resizes a target or changes any GL state.
void CheckViewport(const CameraView& camera) {
    const bool fits = camera.viewportWidth >= 1 && camera.viewportHeight >= 1 &&
                      camera.viewportWidth <= kMaxViewport && camera.viewportHeight <= kMaxViewport;
    if (fits) return;
    const std::string most = std::to_string(kMaxViewport);
    throw RenderError("viewport must be from 1x1 to " + most + "x" + most + " pixels, got " +
                      std::to_string(camera.viewportWidth) + "x" +
                      std::to_string(camera.viewportHeight));
}

// Writes one instance: 16 floats of matrix, column by column, 4 of colour, then blend weight,
// unlit flag and two zeros that fill up the last group of four. The total of 24 has to equal
// gl::kInstanceFloats, by which AddRuns counts records, and the layout has to match the attributes
// of the shaders.
void AppendRecord(std::vector<float>& out, const DrawItem& item) {
    const float* model = glm::value_ptr(item.model);
    out.insert(out.end(), model, model + 16);
    const Rgba& c = item.material.baseColour;
    // Blend weights arrive as 0 to 100: 25 becomes 0.25 and 150 is held at 1.
    out.insert(out.end(), {c.r, c.g, c.b, c.a, std::clamp(item.blendWeight / 100.0f, 0.0f, 1.0f),
                           item.material.unlit ? 1.0f : 0.0f, 0.0f, 0.0f});
}

}  // namespace

struct GlRenderer::Impl {
    GlRendererOptions options;
    Font font;
    SpriteAtlas sprites;
    // Holds the records of all three run lists. The mesh store is built around this name, so it is
    // created before the store and deleted after it.
    GLuint instanceBuffer = 0;
    std::unique_ptr<gl::GlMeshStore> meshes;
    GLuint shadowProgram = 0, litProgram = 0, uiProgram = 0;
    GLint shadowLightViewProjection = -1;
    LitUniforms lit{};
    UiUniforms ui{};
    GLuint spriteTexture = 0, fontTexture = 0;
    GLuint uiVertexArray = 0, uiVertices = 0;
    std::unique_ptr<gl::SceneTarget> scene;
    std::unique_ptr<gl::ShadowTarget> shadowMap;
    // Shared by world texts and UI, one after the other; DrawOverlays clears it in between.
    UiGeometry geometry;
    // Set after the first finished frame; until then ReadPixels has nothing to return.
    bool drawn = false;

    // Scratch kept between frames so a steady scene allocates nothing.
    std::vector<size_t> opaque, transparent, casters;
    std::vector<float> distances;  // from the camera, by item index
    // Casters first, then opaque, then transparent items, as OrderAndUpload appends them.
    std::vector<float> records;
    std::vector<Run> shadowRuns, opaqueRuns, transparentRuns;

    // `geometry` is given the sprites and the font, so it must stay declared after both. No GL
    // objects of this struct's own are made until CreateResources.
    Impl(const GlRendererOptions& opts, Font&& loaded)
        : options(opts),
          font(std::move(loaded)),
          sprites(SpriteAtlas::Build(opts.spriteSize)),
          geometry(sprites, font) {}
    ~Impl();

    void CreateResources();
    void CreatePrograms();
    void CreateUiBuffers();
    RenderStats Draw(const RenderFrame& frame);
    void Classify(const RenderFrame& frame, const Mat4& lightViewProjection, RenderStats& stats);
    void OrderAndUpload(const RenderFrame& frame);
    void AddRuns(const RenderFrame& frame, const std::vector<size_t>& order,
                 std::vector<Run>& runs);
    void DrawRuns(const std::vector<Run>& runs, RenderStats& stats) const;
    void ShadowPass(const Mat4& lightViewProjection, RenderStats& stats) const;
    void ScenePass(const RenderFrame& frame, const Mat4& lightViewProjection,
                   RenderStats& stats) const;
    void OverlayPass(const Mat4& transform, bool depthTested, RenderStats& stats) const;
    void DrawOverlays(const RenderFrame& frame, RenderStats& stats);
};

// Also runs when CreateResources throws halfway. Names not yet created are still 0, which the GL
// delete calls ignore.
GlRenderer::Impl::~Impl() {
    meshes.reset();
    scene.reset();
    shadowMap.reset();
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &uiVertices);
    glDeleteVertexArrays(1, &uiVertexArray);
    glDeleteTextures(1, &spriteTexture);
    glDeleteTextures(1, &fontTexture);
    glDeleteProgram(shadowProgram);
    glDeleteProgram(litProgram);
    glDeleteProgram(uiProgram);
}

void GlRenderer::Impl::CreatePrograms() {
    shadowProgram = gl::CompileProgram("shadow", gl::kShadowVertex, gl::kShadowFragment);
    shadowLightViewProjection = glGetUniformLocation(shadowProgram, "uLightViewProjection");
    litProgram = gl::CompileProgram("lit", gl::kLitVertex, gl::kLitFragment);
    // A name the linked program does not use gives -1, and setting a uniform at -1 does nothing.
    auto at = [this](const char* name) { return glGetUniformLocation(litProgram, name); };
    lit = {at("uViewProjection"),
           at("uLightViewProjection"),
           at("uNormalOffset"),
           at("uToSun"),
           at("uSunColour"),
           at("uAmbient"),
           at("uCameraPosition"),
           at("uFogColour"),
           at("uFog"),
           at("uShadowMap"),
           at("uShadow")};
    uiProgram = gl::CompileProgram("ui", gl::kUiVertex, gl::kUiFragment);
    ui = {glGetUniformLocation(uiProgram, "uTransform"),
          glGetUniformLocation(uiProgram, "uSprites"), glGetUniformLocation(uiProgram, "uFont"),
          glGetUniformLocation(uiProgram, "uEdge")};
}

void GlRenderer::Impl::CreateUiBuffers() {
    glGenVertexArrays(1, &uiVertexArray);
    glGenBuffers(1, &uiVertices);
    glBindVertexArray(uiVertexArray);
    // Must be bound before the attributes are described, since each glVertexAttribPointer records
    // the buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
    auto attribute = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    // The locations 0 to 4 and their sizes have to match the inputs of the UI vertex shader.
    attribute(0, 3, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, colour));
    attribute(3, 4, offsetof(UiVertex, outlineColour));
    attribute(4, 2, offsetof(UiVertex, params));
    glBindVertexArray(0);
}

void GlRenderer::Impl::CreateResources() {
    CreatePrograms();
    // The store receives this name by value of the variable now, so it has to be generated first.
    glGenBuffers(1, &instanceBuffer);
    meshes = std::make_unique<gl::GlMeshStore>(instanceBuffer);
    const Bitmap& spritePicture = sprites.Picture();
    spriteTexture = MakeSpriteTexture(spritePicture);
    const FontAtlas& atlas = font.Atlas();
    fontTexture =
        MakeTexture(GL_R8, GL_RED, atlas.width, atlas.height, atlas.distance.data(), false);
    CreateUiBuffers();

    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples on a driver that offers 4 gives 4. The inner max keeps the upper bound
    // from dropping below the lower one.
    const int samples = std::clamp(options.msaaSamples, 1, std::max(1, maxSamples));
    // One sample is the same as no multisampling, which the target is told as 0.
    scene = std::make_unique<gl::SceneTarget>(samples > 1 ? samples : 0);
    shadowMap = std::make_unique<gl::ShadowTarget>(std::clamp(options.shadowMapSize, 256, 8192));
}

// Appends a record per item and joins only neighbours with the same mesh. In the order A A B A
// that makes three runs of 2, 1 and 1, so a list sorted by mesh needs the fewest calls while the
// transparent one keeps its depth order.
void GlRenderer::Impl::AddRuns(const RenderFrame& frame, const std::vector<size_t>& order,
                               std::vector<Run>& runs) {
    runs.clear();
    for (size_t index : order) {
        const DrawItem& item = frame.items[index];
        const gl::GpuMesh* mesh = meshes->Find(item.mesh);
        // Counted over the whole shared buffer: after 5 casters the first opaque record is number
        // 5.
        const size_t record = records.size() / gl::kInstanceFloats;
        AppendRecord(records, item);
        if (!runs.empty() && runs.back().mesh == mesh) {
            ++runs.back().count;
        } else {
            runs.push_back({mesh, record, 1});
        }
    }
}

// Sorts item indices into the three lists. An item can be both opaque and a caster, and one
// outside the view counts as culled even if it still casts a shadow.
void GlRenderer::Impl::Classify(const RenderFrame& frame, const Mat4& lightViewProjection,
                                RenderStats& stats) {
    const Frustum view = Frustum::FromMatrix(frame.camera.ViewProjection());
    const Frustum sunlight = Frustum::FromMatrix(lightViewProjection);
    opaque.clear();
    transparent.clear();
    casters.clear();
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        const gl::GpuMesh* mesh = meshes->Find(item.mesh);
        // The handle names no loaded mesh. Skipping it here is what lets AddRuns and DrawRuns use
        // the mesh without a null test.
        if (mesh == nullptr) {
            ++stats.itemsSkipped;
            continue;
        }
        const Vec3 centre = Vec3(item.model * Vec4(mesh->boundsCentre, 1));
        const glm::mat3 axes(item.model);
        // The bounding sphere grows by the longest axis of the matrix, so it still covers the mesh
        // under uneven scale: radius 2 scaled by (1, 3, 2) becomes 6.
        const float radius =
            mesh->boundsRadius *
            std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
        if (view.IntersectsSphere(centre, radius)) {
            (item.material.transparent ? transparent : opaque).push_back(i);
        } else {
            ++stats.itemsCulled;
        }
        // Casters count by the sun's box, not the view: one off screen may shade what is on it.
        if (frame.shadow.enabled && !item.material.transparent && item.material.castsShadow &&
            sunlight.IntersectsSphere(centre, radius)) {
            casters.push_back(i);
        }
    }
    stats.itemsDrawn = static_cast<int>(opaque.size() + transparent.size());
}

// Must follow Classify and come before the passes, which draw from the buffer filled here.
void GlRenderer::Impl::OrderAndUpload(const RenderFrame& frame) {
    const Vec3 eye = frame.camera.position;
    // Indexed like frame.items. Only entries of listed items are refreshed, and only those are
    // compared. The distance runs to the item's origin, the matrix's last column, not to the
    // centre of its bounds.
    distances.resize(frame.items.size());
    for (const auto* list : {&opaque, &transparent, &casters}) {
        for (size_t i : *list)
            distances[i] = glm::length(Vec3(frame.items[i].model[3]) - eye);
    }
    // Opaque: by mesh for instancing, nearest first within each so hidden pixels fail the depth
    // test before shading. Transparent: furthest first, as blending needs.
    const auto byMeshNearestFirst = [this, &frame](size_t a, size_t b) {
        const std::uint32_t meshA = frame.items[a].mesh.index, meshB = frame.items[b].mesh.index;
        return meshA != meshB ? meshA < meshB : distances[a] < distances[b];
    };
    std::sort(opaque.begin(), opaque.end(), byMeshNearestFirst);
    std::sort(casters.begin(), casters.end(), byMeshNearestFirst);
    // Stable, so items at equal distance keep the frame's order and do not swap from one frame to
    // the next.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [this](size_t a, size_t b) { return distances[a] > distances[b]; });

    // The three lists share one buffer, so it is emptied once, before the first of them.
    records.clear();
    AddRuns(frame, casters, shadowRuns);
    AddRuns(frame, opaque, opaqueRuns);
    AddRuns(frame, transparent, transparentRuns);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // New storage each frame spares the driver from waiting for draws that still read the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size() * sizeof(float)),
                 records.empty() ? nullptr : records.data(), GL_STREAM_DRAW);
}

// The caller sets the program and the depth, blend and cull state; only the mesh and its instances
// are bound here.
void GlRenderer::Impl::DrawRuns(const std::vector<Run>& runs, RenderStats& stats) const {
    for (const Run& run : runs) {
        // OpenGL 3.3 has no draw call that takes a first instance, so the start of the run is
        // given to the binding instead.
        meshes->BindInstances(*run.mesh, run.first);
        glDrawElementsInstanced(GL_TRIANGLES, run.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
    }
    // Unbound so that later buffer calls cannot alter a mesh's vertex array by accident.
    glBindVertexArray(0);
}

// Fills the shadow map with the depth of the casters as the sun sees them. ScenePass samples it,
// so this has to run first.
void GlRenderer::Impl::ShadowPass(const Mat4& lightViewProjection, RenderStats& stats) const {
    shadowMap->BindForDrawing();
    // glClear leaves depth untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin and open shapes must still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, more on steep slopes, so that lit
    // surfaces do not shade themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    DrawRuns(shadowRuns, stats);
    // Left on, it would shift the depth of the scene as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::ScenePass(const RenderFrame& frame, const Mat4& lightViewProjection,
                                 RenderStats& stats) const {
    // A zero direction cannot be normalised and would give NaN, so it counts as a sun shining
    // straight down.
    const Vec3 toSun =
        -glm::normalize(frame.sun.direction == Vec3(0) ? Vec3(0, -1, 0) : frame.sun.direction);
    const float radius = std::max(frame.shadow.radius, 0.5f);
    // World size of one shadow map texel: radius 20 on a 2048 map gives 40 / 2048, about 0.02. The
    // normal offset below is one and a half of these, so it shrinks as the map gets finer.
    const float texel = 2 * radius / static_cast<float>(shadowMap->Size());
    glUseProgram(litProgram);
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(frame.camera.ViewProjection()));
    glUniformMatrix4fv(lit.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform1f(lit.normalOffset, 1.5f * texel);
    glUniform3fv(lit.toSun, 1, glm::value_ptr(toSun));
    glUniform3fv(lit.sunColour, 1, glm::value_ptr(Rgb(frame.sun.colour) * frame.sun.intensity));
    glUniform3fv(lit.ambient, 1, glm::value_ptr(Rgb(frame.ambient)));
    glUniform3fv(lit.cameraPosition, 1, glm::value_ptr(frame.camera.position));
    glUniform3fv(lit.fogColour, 1, glm::value_ptr(Rgb(frame.fog.colour)));
    glUniform3f(lit.fog, frame.fog.start, frame.fog.end, frame.fog.enabled ? 1.0f : 0.0f);
    // Strength, an on/off flag and the size of a texel in texture coordinates. With shadows off
    // the shadow pass is skipped and the map bound below keeps whatever it held before, so the
    // flag matters.
    glUniform3f(lit.shadow, std::clamp(frame.shadow.strength, 0.0f, 1.0f),
                frame.shadow.enabled ? 1.0f : 0.0f, 1.0f / static_cast<float>(shadowMap->Size()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap->Texture());
    glUniform1i(lit.shadowMap, 0);

    // Set in full because the shadow and overlay passes leave culling off and the overlays leave
    // blending on.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors z, so outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    DrawRuns(opaqueRuns, stats);

    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
    // 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are hidden by opaque ones but write no depth, so they do not cut out one
    // another.
    glDepthMask(GL_FALSE);
    DrawRuns(transparentRuns, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Uploads and draws whatever `geometry` holds at the time, in one call. Triangles blend in the
// order they were added, so later items end up on top.
void GlRenderer::Impl::OverlayPass(const Mat4& transform, bool depthTested,
                                   RenderStats& stats) const {
    const auto& vertices = geometry.Vertices();
    // Nothing to show costs no draw call.
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glUseProgram(uiProgram);
    glUniformMatrix4fv(ui.transform, 1, GL_FALSE, glm::value_ptr(transform));
    glUniform1f(ui.edge, Font::EdgeValue());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture);
    glUniform1i(ui.sprites, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glUniform1i(ui.font, 1);
    // Later texture bindings act on the active unit, so unit 0 is made active again.
    glActiveTexture(GL_TEXTURE0);

    // World texts can be hidden by the scene; the UI covers it regardless of depth.
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    // Restored because a depth clear has no effect while writes are off.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

// World texts come first so that the UI lies over them. The first batch is uploaded inside
// OverlayPass, which is why the same geometry can be cleared and filled again right after.
void GlRenderer::Impl::DrawOverlays(const RenderFrame& frame, RenderStats& stats) {
    const CameraView& camera = frame.camera;
    geometry.Clear();
    for (const WorldTextItem& text : frame.worldTexts) {
        geometry.AddWorldText(text, camera);
    }
    OverlayPass(camera.ViewProjection(), true, stats);

    geometry.Clear();
    for (const UiItem& item : frame.ui) {
        geometry.AddUi(item);
    }
    // Bottom and top are swapped to make y run downwards in pixels: in a 1280x720 view (0, 0)
    // lands in the top left corner, (-1, 1) in clip space, and (640, 360) in the centre.
    const Mat4 pixels = glm::ortho(0.0f, static_cast<float>(camera.viewportWidth),
                                   static_cast<float>(camera.viewportHeight), 0.0f, -1.0f, 1.0f);
    OverlayPass(pixels, false, stats);
}

RenderStats GlRenderer::Impl::Draw(const RenderFrame& frame) {
    CheckViewport(frame.camera);
    RenderStats stats;
    scene->Resize(frame.camera.viewportWidth, frame.camera.viewportHeight);
    // Worked out even with shadows off, since Classify and the lit program take it either way.
    const Mat4 lightViewProjection =
        SunViewProjection(frame.camera, frame.sun, frame.shadow, shadowMap->Size());
    Classify(frame, lightViewProjection, stats);
    OrderAndUpload(frame);
    if (frame.shadow.enabled) ShadowPass(lightViewProjection, stats);

    scene->BindForDrawing();
    const Rgba& sky = frame.clearColour;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ScenePass(frame, lightViewProjection, stats);
    DrawOverlays(frame, stats);

    // Resolving comes first: ReadPixels later reads the resolved image, not the window.
    scene->Resolve();
    scene->Present();
    drawn = true;
    // glGetError hands out one recorded error per call, so it is called until none is left. Errors
    // raised between frames, say while uploading a mesh, are counted here too.
    while (glGetError() != GL_NO_ERROR)
        ++stats.glErrors;
    return stats;
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererOptions& options) {
    // Comes first so that a missing or old context is reported before the font is read or any GL
    // object made.
    CheckContext();
    auto impl =
        std::make_unique<Impl>(options, Font::Load(options.fontFile, options.fontCacheDirectory));
    impl->CreateResources();
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

MeshHandle GlRenderer::LoadMesh(const MeshDesc& desc) {
    return impl_->meshes->Load(desc);
}
MeshHandle GlRenderer::UploadMesh(const Mesh& mesh) {
    return impl_->meshes->Upload(mesh);
}
void GlRenderer::UnloadMesh(MeshHandle handle) {
    impl_->meshes->Unload(handle);
}
// The same lookup as in Classify, so a handle that gives false here is one Draw would skip.
bool GlRenderer::IsLoaded(MeshHandle handle) const {
    return impl_->meshes->Find(handle) != nullptr;
}

RenderStats GlRenderer::Draw(const RenderFrame& frame) {
    return impl_->Draw(frame);
}

// Copies the last drawn frame, at the size of that frame's viewport. Before the first Draw the
// result is an empty bitmap.
Bitmap GlRenderer::ReadPixels() const {
    if (!impl_->drawn) return {};
    const int width = impl_->scene->Width(), height = impl_->scene->Height();
    std::vector<std::uint8_t> bottomFirst(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->scene->ResolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Bitmap image = Bitmap::Filled(width, height, 0, 0, 0, 0);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // GL returns the bottom row first and the bitmap starts at the top, so with a height of
        // 720 row 0 takes source row 719.
        std::copy_n(bottomFirst.data() + rowBytes * (height - 1 - row), rowBytes, image.At(0, row));
    }
    return image;
}

// The font the renderer draws with, so text measured through it matches what appears. The
// reference lasts as long as the renderer.
const Font& GlRenderer::TextFont() const {
    return impl_->font;
}

}  // namespace scurry
