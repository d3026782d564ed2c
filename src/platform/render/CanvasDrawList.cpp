#include "platform/render/CanvasDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace scurry {

namespace {

/// Rounded panels keep corners of this many canvas units, so they look alike on every screen.
constexpr float kCornerUnits = 48;
/// Below this many square pixels an image shows nothing (zero size or scale, or edge-on).
constexpr float kMinArea = 0.01f;

float PixelsPerUnit(const Node& node, const Node& canvasNode, float canvasScale) {
    float scale = canvasScale;
    for (const Node* n = &node; n && n != &canvasNode; n = n->Parent())
        scale *= n->LocalScale().y;
    return std::abs(scale);
}

/// Light text gets a dark rim in its own hue and a faint drop shadow, to stay readable over the
/// bright playfield; dark text sits on pale panels, where a rim would only blur it. Both fade with
/// the text.
TextStyle LegibleStyle(const Rgba& colour) {
    TextStyle style;
    const float luminance = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
    if (luminance < 0.5f) return style;
    style.outlineColour = {colour.r * 0.25f, colour.g * 0.25f, colour.b * 0.25f, colour.a * 0.85f};
    style.outlineWidth = 0.06f;
    style.shadowColour = {0, 0, 0, colour.a * 0.3f};
    return style;
}

/// Moves `rect` to `height`, keeping its top (`keepTop`) or its bottom, and the pivot's point
/// on the screen where it was.
void Resize(UiRect& rect, Vec2& pivot, float height, bool keepTop) {
    const float pivotY = rect.y + pivot.y * rect.height;
    if (!keepTop) rect.y += rect.height - height;
    rect.height = height;
    pivot.y = (pivotY - rect.y) / height;
}

/// The renderer centres a text block in its rect; for the other vertical alignments the rect
/// shrinks (or grows) to the block at the rect's top or bottom. The block is taken as one line
/// height per line, which is exact for a single line.
void AlignVertically(UiText& item, VerticalAlignment alignment) {
    if (alignment == VerticalAlignment::Middle) return;
    const auto lines = 1 + std::count(item.text.begin(), item.text.end(), '\n');
    Resize(item.rect, item.pivot, static_cast<float>(lines) * item.pixelSize,
           alignment == VerticalAlignment::Top);
}

/// Fits the (square) sprite inside the rect, keeping the pivot's point where it was.
void FitSquare(UiImage& item) {
    const float side = std::min(item.rect.width, item.rect.height);
    item.rect.x += (item.rect.width - side) * item.pivot.x;
    item.rect.y += (item.rect.height - side) * item.pivot.y;
    item.rect.width = item.rect.height = side;
}

}  // namespace

TextAlign ToTextAlign(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::Left:
            return TextAlign::Left;
        case HorizontalAlignment::Center:
            return TextAlign::Centre;
        case HorizontalAlignment::Right:
            return TextAlign::Right;
    }
    return TextAlign::Centre;
}

struct CanvasDrawList::Placement {
    UiRect rect;  // unturned, top-left origin
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};  // from the rect's top left
    float pixelsPerUnit = 1;

    /// The screen corners of `rect` are a turned, scaled copy of its own rect: take the size
    /// from the sides, the turn from the bottom side, and flip the pivot's point to y down.
    static Placement Of(const RectTransform& rect, float screenHeight, float pixelsPerUnit) {
        const std::array<Vec2, 4> corners = rect.ScreenCorners();
        const Vec2 across = corners[3] - corners[0];
        const Vec2 up = corners[1] - corners[0];
        const float width = glm::length(across), height = glm::length(up);
        // A rect squashed flat along x still knows its turn from its left side.
        const float radians = width > 0 ? std::atan2(across.y, across.x) : std::atan2(-up.x, up.y);
        const Vec2 pivot = rect.Pivot();
        const Vec2 pivotPoint = corners[0] + across * pivot.x + up * pivot.y;
        Placement placement;
        placement.pivot = {pivot.x, 1 - pivot.y};
        placement.rect = {pivotPoint.x - placement.pivot.x * width,
                          screenHeight - pivotPoint.y - placement.pivot.y * height, width, height};
        placement.rotation = radians * kRadToDeg;
        placement.pixelsPerUnit = pixelsPerUnit;
        return placement;
    }
};

void CanvasDrawList::Append(const Canvas& canvas, std::vector<UiItem>& out) {
    const float screenHeight = canvas.ScreenSize().y;
    const float canvasScale = canvas.ScaleFactor();
    const Node& canvasNode = canvas.GetNode();
    canvas.VisitInDrawOrder([&](GameObject& object) {
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            const RectTransform* rect = graphic->GetRectTransform();
            if (!rect) continue;
            const Placement placement = Placement::Of(
                *rect, screenHeight, PixelsPerUnit(object.GetNode(), canvasNode, canvasScale));
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                AddImage(*image, placement, out);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                AddText(*text, placement, out);
            }
        }
    });
}

void CanvasDrawList::AddImage(const Image& image, const Placement& placement,
                              std::vector<UiItem>& out) {
    const Rgba colour = image.DrawColor();
    if (colour.a <= 0 || image.FillAmount() <= 0) return;
    if (placement.rect.width * placement.rect.height < kMinArea) return;
    UiImage item;
    item.rect = placement.rect;
    item.rotation = placement.rotation;
    item.pivot = placement.pivot;
    item.sprite = image.sprite.empty() ? "white" : image.sprite;
    if (!IsSpriteName(item.sprite) && reportedSprites.insert(item.sprite).second)
        Log::Warning("Image on '" + image.GetGameObject().name + "': no sprite named '" +
                     item.sprite + "'; drawn as a plain rectangle");
    item.colour = colour;
    item.fillAmount = image.FillAmount();
    item.cornerSize = kCornerUnits * placement.pixelsPerUnit;
    if (image.preserveAspect) FitSquare(item);
    out.emplace_back(std::move(item));
}

void CanvasDrawList::AddText(const Text& text, const Placement& placement,
                             std::vector<UiItem>& out) const {
    const Rgba colour = text.DrawColor();
    const float pixelSize = text.fontSize * placement.pixelsPerUnit;
    if (text.text.empty() || colour.a <= 0 || !(pixelSize > 0)) return;
    UiText item;
    item.rect = placement.rect;
    item.rotation = placement.rotation;
    item.pivot = placement.pivot;
    item.text = text.text;
    item.pixelSize = pixelSize;
    item.colour = colour;
    item.align = ToTextAlign(text.horizontalAlignment);
    item.style = LegibleStyle(colour);
    AlignVertically(item, text.verticalAlignment);
    out.emplace_back(std::move(item));
}

}  // namespace scurry
