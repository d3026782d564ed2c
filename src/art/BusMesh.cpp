/*
 * Builds the bus plain first, then turns it into a bloated mesh with a way back. One layout
 * derived from the size is shared by the helpers that add sides, ends and wheels, so the parts
 * stay in proportion at different sizes. Each helper sets a vertex colour on the builder before
 * adding shapes, and that colour stays in force until the next one is set. Once the builder has
 * produced the mesh, every vertex passes through the bloat field, and its difference from the
 * plain bus becomes the blend shape.
 */
#include "art/BusMesh.h"

#include "platform/render/MeshBuilder.h"

#include <algorithm>

namespace scurry {

namespace {

// Vertex colours: alpha 1 takes the material colour (the paint), alpha 0 keeps its own colour.
const Vec4 kPaint{1, 1, 1, 1};
const Vec4 kGlass{0.42f, 0.70f, 0.93f, 0};
const Vec4 kDoorGlass{0.30f, 0.52f, 0.74f, 0};
const Vec4 kStripe{0.98f, 0.98f, 0.96f, 0};
const Vec4 kTyre{0.13f, 0.13f, 0.15f, 0};
const Vec4 kHub{0.82f, 0.84f, 0.88f, 0};
const Vec4 kTrim{0.30f, 0.31f, 0.34f, 0};
const Vec4 kHeadlight{1.0f, 0.96f, 0.72f, 0};
const Vec4 kTailLight{0.92f, 0.16f, 0.14f, 0};
const Vec4 kSign{1.0f, 0.62f, 0.12f, 0};

constexpr float kBloatWidth = 0.60f;   // share of the width added at the middle of the bus
constexpr float kBloatHeight = 0.28f;  // share of the height added at the middle
constexpr float kBloatLength = 0.08f;  // share of the length added overall

// Measurements of the plain bus about the centre of its full extents, so the ground lies at
// -half.y. The body's centre sits above the origin because the wheels take up the space below it.
struct BusLayout {
    Vec3 half;
    float wheelRadius, wheelWidth;
    Vec3 bodyCentre, bodySize;
    float corner;
};

// For a size of (2, 3, 6) the wheel radius is min(0.51, 1.2) = 0.51, the body runs from y =
// -1.1175 up to 1.5, and the corner radius is 0.16 * 2 = 0.32. Taking minimums keeps wheels and
// corners in scale with the tighter dimension on a very low, short or narrow bus.
BusLayout Layout(const Vec3& size) {
    BusLayout l;
    l.half = size * 0.5f;
    l.wheelRadius = std::min(0.17f * size.y, 0.2f * size.z);
    l.wheelWidth = 0.16f * size.x;
    // The axle is one radius above the ground and the body starts at 0.75 of a radius, so the
    // wheels reach up into the body with no gap.
    const float bodyBottom = -l.half.y + 0.75f * l.wheelRadius;
    l.bodySize = {size.x, l.half.y - bodyBottom, size.z};
    l.bodyCentre = {0, (bodyBottom + l.half.y) * 0.5f, 0};
    l.corner = 0.16f * std::min({size.x, l.bodySize.y, size.z});
    return l;
}

void AddWheels(MeshBuilder& builder, const BusLayout& l) {
    // Puts the tyre's outer face at 1.02 * half.x, just outside the body's side, so the two
    // surfaces do not coincide and flicker.
    const float x = l.half.x - l.wheelWidth * 0.5f + 0.02f * l.half.x;
    const float y = -l.half.y + l.wheelRadius;
    const float hubWidth = 0.2f * l.wheelWidth;
    for (float z : {-0.62f * l.half.z, 0.6f * l.half.z}) {
        for (float side : {-1.0f, 1.0f}) {
            builder.SetColour(kTyre);
            builder.AddLathe({side * x, y, z}, Axis::X,
                             CylinderProfile(l.wheelRadius, l.wheelWidth), 20);
            // The hub caps stand just proud of the tyres' outer faces.
            builder.SetColour(kHub);
            builder.AddLathe({side * (x + 0.5f * l.wheelWidth - 0.3f * hubWidth), y, z}, Axis::X,
                             CylinderProfile(0.5f * l.wheelRadius, hubWidth), 16);
        }
    }
}

// The side band: four windows, then a two-leaf door just behind the front on both sides, over a
// white stripe that runs the whole flat length of the body.
void AddSides(MeshBuilder& builder, const BusLayout& l) {
    const float flatHalfY = l.bodySize.y * 0.5f - l.corner;
    const float top = l.bodyCentre.y + 0.92f * flatHalfY;
    const float bottom = l.bodyCentre.y + 0.05f * flatHalfY;
    // The windows share the stretch from start to end, and the door takes what remains up to the
    // front corner. With half.z = 3 and corner = 0.32, start is -2.38, end is 1.84 and pitch is
    // 1.055, so the first window is centred at z = -1.8525.
    const float start = -l.half.z + l.corner + 0.1f * l.half.z;
    const float end = l.half.z - l.corner - 0.28f * l.half.z;
    constexpr int kWindows = 4;
    const float pitch = (end - start) / kWindows;
    const float thin = 0.03f * l.half.x;

    builder.SetColour(kStripe);
    const float stripeY = bottom - 0.16f * flatHalfY;
    for (float side : {-1.0f, 1.0f}) {
        builder.AddBox({side * l.half.x, stripeY, 0},
                       {thin, 0.14f * flatHalfY, 2 * (l.half.z - l.corner)});
    }

    builder.SetColour(kGlass);
    for (int i = 0; i < kWindows; ++i) {
        const float z = start + pitch * (static_cast<float>(i) + 0.5f);
        for (float side : {-1.0f, 1.0f}) {
            builder.AddBox({side * l.half.x, (top + bottom) * 0.5f, z},
                           {4.0f / 3.0f * thin, top - bottom, pitch * 0.82f});
        }
    }

    // The door reaches down across the stripe, so its boxes must be thicker than the stripe's to
    // cover it. Each leaf is 0.46 of the door's width, centred 0.25 from the middle, which leaves
    // a gap of 0.04 between the two.
    builder.SetColour(kDoorGlass);
    const float doorWidth = 0.8f * (l.half.z - l.corner - end);
    const float doorZ = end + 0.5f * (l.half.z - l.corner - end);
    const float doorBottom = l.bodyCentre.y - 0.8f * flatHalfY;
    for (float side : {-1.0f, 1.0f}) {
        for (float leaf : {-0.25f, 0.25f}) {
            builder.AddBox({side * l.half.x, (top + doorBottom) * 0.5f, doorZ + leaf * doorWidth},
                           {5.0f / 3.0f * thin, top - doorBottom, 0.46f * doorWidth});
        }
    }
}

// Heights are shares of the flat half height, measured from the body's centre: the windscreen
// spans -0.1 to 0.8 and the sign 0.815 to 0.965, so they do not overlap. Moving or resizing one
// means checking the other.
void AddFrontAndBack(MeshBuilder& builder, const BusLayout& l) {
    const float flatHalfX = l.half.x - l.corner;
    const float flatHalfY = l.bodySize.y * 0.5f - l.corner;
    const float thickness = 0.04f * l.half.z;
    builder.SetColour(kGlass);
    builder.AddBox({0, l.bodyCentre.y + 0.35f * flatHalfY, l.half.z},
                   {2 * 0.92f * flatHalfX, 0.9f * flatHalfY, thickness});
    builder.AddBox({0, l.bodyCentre.y + 0.5f * flatHalfY, -l.half.z},
                   {2 * 0.8f * flatHalfX, 0.8f * flatHalfY, thickness});
    builder.SetColour(kSign);
    builder.AddBox({0, l.bodyCentre.y + 0.89f * flatHalfY, l.half.z},
                   {1.2f * flatHalfX, 0.15f * flatHalfY, 1.5f * thickness});
    const float lightY = l.bodyCentre.y - 0.6f * flatHalfY;
    for (float end : {-1.0f, 1.0f}) {
        builder.SetColour(end > 0 ? kHeadlight : kTailLight);
        for (float side : {-1.0f, 1.0f}) {
            builder.AddBox({side * 0.72f * flatHalfX, lightY, end * l.half.z},
                           {0.3f * flatHalfX, 0.22f * flatHalfY, 1.5f * thickness});
        }
    }
    builder.SetColour(kTrim);
    const float bumperY = l.bodyCentre.y - l.bodySize.y * 0.5f + 0.45f * l.corner;
    for (float side : {-1.0f, 1.0f}) {
        builder.AddBox({0, bumperY, side * (l.half.z - 0.6f * thickness)},
                       {2 * (l.half.x - 0.7f * l.corner), 0.4f * l.corner, 2 * thickness});
    }
}

// Normals follow the bloat through the inverse transpose of its Jacobian, taken numerically so
// the field can change without a matching derivative to maintain.
Vec3 BloatNormal(const Vec3& size, const Vec3& point, const Vec3& normal) {
    const float h = 1e-3f * std::min({size.x, size.y, size.z});
    glm::mat3 jacobian;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 step(0);
        step[axis] = h;
        jacobian[axis] =
            (BloatBusPoint(size, point + step) - BloatBusPoint(size, point - step)) / (2 * h);
    }
    // The matrix is filled by columns, one per axis of the plain bus. Width, height and length
    // stretch by different amounts, so the plain Jacobian would tilt normals off the surface, and
    // the result needs scaling back to unit length.
    return glm::normalize(glm::transpose(glm::inverse(jacobian)) * normal);
}

}  // namespace

Vec3 BloatBusPoint(const Vec3& size, const Vec3& point) {
    const Vec3 half = size * 0.5f;
    const float along = std::clamp(point.z / half.z, -1.0f, 1.0f);
    const float middle = 1 - 0.55f * along * along;
    return {point.x * (1 + kBloatWidth * middle),
            -half.y + (point.y + half.y) * (1 + kBloatHeight * middle),
            point.z * (1 + kBloatLength)};
}

Mesh BuildBusMesh(const Vec3& size) {
    const BusLayout layout = Layout(size);
    MeshBuilder builder;
    builder.SetColour(kPaint);
    builder.AddRoundedBox(layout.bodyCentre, layout.bodySize, layout.corner, 6);
    AddSides(builder, layout);
    AddFrontAndBack(builder, layout);
    AddWheels(builder, layout);

    // The mesh at rest is the bloated bus; the blend shape takes it back to the plain one.
    Mesh mesh = builder.Build();
    const size_t n = mesh.positions.size();
    mesh.blendPositionDeltas.resize(n);
    mesh.blendNormalDeltas.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // The plain values are copied before the mesh is overwritten, since both the field and the
        // deltas need them. A vertex at x = 1 in the middle moves to 1.6 and stores -0.6.
        const Vec3 plain = mesh.positions[i];
        const Vec3 plainNormal = mesh.normals[i];
        mesh.positions[i] = BloatBusPoint(size, plain);
        mesh.normals[i] = BloatNormal(size, plain, plainNormal);
        mesh.blendPositionDeltas[i] = plain - mesh.positions[i];
        mesh.blendNormalDeltas[i] = plainNormal - mesh.normals[i];
    }
    mesh.ComputeBounds();
    // At weight 100 the deltas give back the plain bus. The bounds take in both extremes so that
    // they also hold the blends between them.
    const std::vector<Vec3> plain = mesh.BlendedPositions(100);
    for (const Vec3& p : plain) {
        mesh.boundsMin = glm::min(mesh.boundsMin, p);
        mesh.boundsMax = glm::max(mesh.boundsMax, p);
    }
    return mesh;
}

}  // namespace scurry
