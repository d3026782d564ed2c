// Everything one frame shows, as plain values: the component layer fills a RenderFrame each
// frame and hands it to the renderer, which keeps nothing of it afterwards.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/MeshHandle.h"

#include <string>
#include <variant>
#include <vector>

namespace scurry {

struct Sun {
    Vec3 direction{0.35f, -1.0f, -0.45f};  ///< the way the light travels; need not be unit length
    Rgba colour{1.0f, 0.97f, 0.9f, 1};
    float intensity = 0.62f;
};

struct ShadowSettings {
    bool enabled = true;
    /// Half the side of the square of ground, centred where the camera looks, that receives
    /// shadows; world units. Larger areas give blurrier shadows.
    float radius = 18;
    float strength = 0.65f;  ///< 0: no darkening, 1: shadowed parts get only the ambient light
};

struct Fog {
    bool enabled = true;
    Rgba colour{0.62f, 0.84f, 0.98f, 1};
    float start = 30;  ///< distance from the camera, world units
    float end = 90;
};

struct DrawItem {
    MeshHandle mesh;
    Mat4 model{1};
    Material material;
    float blendWeight = 0;  ///< weight of the mesh's blend shape, 0..100
};

enum class TextAlign { Left, Centre, Right };

/// Legibility aids around the letters, in shares of the text size (0.08 is a clear outline).
struct TextStyle {
    Rgba outlineColour{0, 0, 0, 0};
    float outlineWidth = 0;  ///< up to 0.12
    Rgba shadowColour{0, 0, 0, 0};
    Vec2 shadowOffset{0.05f, 0.06f};  ///< right and down on the screen
};

enum class WorldTextFacing {
    Billboard,  ///< parallel to the screen whatever the rotation
    Oriented,   ///< lies in the rotation's XY plane, read from its −Z side
};

struct WorldTextItem {
    std::string text;        ///< UTF-8; '\n' starts a new line
    Vec3 position{0, 0, 0};  ///< centre of the text block
    Quat rotation{1, 0, 0, 0};
    float size = 1;  ///< line height, world units
    Rgba colour{1, 1, 1, 1};
    TextStyle style;
    WorldTextFacing facing = WorldTextFacing::Billboard;
    TextAlign align = TextAlign::Centre;
};

/// A rectangle in screen pixels, origin at the top left, y down.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct UiImage {
    UiRect rect;
    float rotation = 0;            ///< degrees, counter-clockwise on screen, about the pivot
    Vec2 pivot{0.5f, 0.5f};        ///< share of the rect, from its top left
    std::string sprite = "white";  ///< a name from SpriteNames(); an unknown one draws white
    Rgba colour{1, 1, 1, 1};
    float fillAmount = 1;  ///< 0..1, shows the left part of the image only
    /// On-screen size of the corners of sliced sprites (the panels), pixels; clamped to half
    /// the rect's shorter side.
    float cornerSize = 24;
};

struct UiText {
    UiRect rect;
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};
    std::string text;      ///< UTF-8; '\n' starts a new line
    float pixelSize = 32;  ///< line height, pixels
    Rgba colour{1, 1, 1, 1};
    TextAlign align = TextAlign::Centre;
    TextStyle style;
    bool wrap = false;  ///< break lines at spaces to fit the rect's width
};

using UiItem = std::variant<UiImage, UiText>;

struct RenderFrame {
    CameraView camera;
    Rgba clearColour{0.62f, 0.84f, 0.98f, 1};  ///< the sky behind everything
    Rgba ambient{0.52f, 0.55f, 0.62f, 1};
    Sun sun;
    ShadowSettings shadow;
    Fog fog;
    std::vector<DrawItem> items;
    std::vector<WorldTextItem> worldTexts;
    /// Drawn over the scene in list order: the first item is the furthest back.
    std::vector<UiItem> ui;
};

}  // namespace scurry
