/*
 * Turns boxes, planes, rounded boxes and revolved profiles into vertices and triangle indices
 * appended to one mesh. Each part notes the index of its first vertex before adding triangles, so
 * parts can follow one another in any order. Flat and rounded boxes walk the same table of face
 * frames, while spheres, capsules and cylinders are profiles handed to AddLathe. Build comes last,
 * since it moves the mesh out of the builder.
 */
#include "platform/render/MeshBuilder.h"

#include <array>
#include <cmath>

namespace scurry {

namespace {

struct Face {
    Vec3 normal, u, v;  // u × v = normal, so corners taken (−,−) (+,−) (+,+) (−,+) wind CCW
};

constexpr std::array<Face, 6> kFaces = {{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
}};

// Picks the component of v that a unit axis points along, ignoring the axis's sign. For the -X
// face and half extents (1, 2, 3) it gives 1, and the face normal then restores the sign.
float Along(const Vec3& axis, const Vec3& v) {
    return glm::dot(glm::abs(axis), v);
}

// Sample coordinates across one axis of a rounded box: even angles over each rounded edge
// (tan spacing maps to even angles after the projection onto the rounding), even steps between.
std::vector<float> RoundedSamples(float half, float radius, int innerSteps) {
    constexpr int kEdgeSteps = 4;
    const float flat = half - radius;
    std::vector<float> samples;
    // At k = 4 the tangent is 1, so the first sample is -flat - radius = -half, the very edge of
    // the face. With half 1 and radius 0.25 the samples run from -1 to about -0.8 before the flat
    // part starts at -0.75.
    for (int k = kEdgeSteps; k >= 1; --k) {
        samples.push_back(-flat - radius * std::tan(static_cast<float>(k) * kPi / 4 / kEdgeSteps));
    }
    // Both ends of the flat part are included, so innerSteps must be at least 1; zero would divide
    // 0 by 0. The list holds innerSteps + 9 samples in all.
    for (int k = 0; k <= innerSteps; ++k) {
        samples.push_back(-flat +
                          2 * flat * static_cast<float>(k) / static_cast<float>(innerSteps));
    }
    for (int k = 1; k <= kEdgeSteps; ++k) {
        samples.push_back(flat + radius * std::tan(static_cast<float>(k) * kPi / 4 / kEdgeSteps));
    }
    return samples;
}

// Lathes are built about +Y; these rotations (determinant +1, so winding survives) lay them on
// the other axes.
Vec3 FromYAxis(Axis axis, const Vec3& v) {
    switch (axis) {
        case Axis::X:
            return {v.y, -v.x, v.z};
        case Axis::Z:
            return {v.x, -v.z, v.y};
        case Axis::Y:
            break;
    }
    return v;
}

}  // namespace

// Stores a colour even if none was set, which keeps the arrays parallel when SetColour is first
// called after some parts exist. Those earlier vertices stay white.
std::uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.colours.push_back(colour_);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::AddBox(const Vec3& centre, const Vec3& size) {
    const Vec3 half = size * 0.5f;
    for (const Face& face : kFaces) {
        const Vec3 n = face.normal * Along(face.normal, half);
        const Vec3 u = face.u * Along(face.u, half);
        const Vec3 v = face.v * Along(face.v, half);
        // Each face gets four vertices of its own, 24 per box, because a corner shared between
        // faces could carry only one normal and the edges would shade as if rounded.
        const std::uint32_t first = AddVertex(centre + n - u - v, face.normal);
        AddVertex(centre + n + u - v, face.normal);
        AddVertex(centre + n + u + v, face.normal);
        AddVertex(centre + n - u + v, face.normal);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first, first + 2, first + 3);
    }
}

void MeshBuilder::AddPlane(float width, float depth) {
    const Vec3 n{0, 1, 0};
    // u lies along Z and v along X because Z × X = +Y; swapping them would turn the quad to face
    // down.
    const Vec3 u{0, 0, depth * 0.5f};
    const Vec3 v{width * 0.5f, 0, 0};
    const std::uint32_t first = AddVertex(-u - v, n);
    AddVertex(u - v, n);
    AddVertex(u + v, n);
    AddVertex(-u + v, n);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void MeshBuilder::AddRoundedBox(const Vec3& centre, const Vec3& size, float radius,
                                int innerSteps) {
    const Vec3 half = size * 0.5f;
    // The box that remains when the rounding is taken off each side. The radius must be above zero
    // and at most half the smallest extent, or the clamp below gets crossed limits.
    const Vec3 inner = half - Vec3(radius);
    for (const Face& face : kFaces) {
        const std::vector<float> us = RoundedSamples(Along(face.u, half), radius, innerSteps);
        const std::vector<float> vs = RoundedSamples(Along(face.v, half), radius, innerSteps);
        const auto first = static_cast<std::uint32_t>(VertexCount());
        const Vec3 n = face.normal * Along(face.normal, half);
        for (float sv : vs) {
            for (float su : us) {
                const Vec3 flat = n + face.u * su + face.v * sv;
                // Projects the flat sample onto the rounding: core is the nearest point of the
                // inner box, and the vertex lies one radius away from it. For a box of size 2 with
                // radius 0.25, (1, 1, 0) has core (0.75, 0.75, 0) and ends near (0.927, 0.927, 0).
                // On the flat part only the normal direction differs, so the point stays put.
                const Vec3 core = glm::clamp(flat, -inner, inner);
                const Vec3 out = glm::normalize(flat - core);
                AddVertex(centre + core + out * radius, out);
            }
        }
        const auto columns = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < columns; ++i) {
                const std::uint32_t a = first + j * columns + i;
                AddTriangle(a, a + 1, a + 1 + columns);
                AddTriangle(a, a + 1 + columns, a + columns);
            }
        }
    }
}

void MeshBuilder::AddLathe(const Vec3& centre, Axis axis, const std::vector<ProfilePoint>& profile,
                           int segments) {
    const auto first = static_cast<std::uint32_t>(VertexCount());
    for (const ProfilePoint& point : profile) {
        for (int j = 0; j < segments; ++j) {
            const float angle = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const Vec3 radial{std::cos(angle), 0, std::sin(angle)};
            const Vec3 position = radial * point.radius + Vec3(0, point.height, 0);
            const Vec3 normal = radial * point.normalRadial + Vec3(0, point.normalAxial, 0);
            AddVertex(centre + FromYAxis(axis, position), FromYAxis(axis, normal));
        }
    }
    const auto columns = static_cast<std::uint32_t>(segments);
    for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        const ProfilePoint& lower = profile[ring];
        const ProfilePoint& upper = profile[ring + 1];
        if (lower.radius == upper.radius && lower.height == upper.height) continue;  // a hard rim
        for (std::uint32_t j = 0; j < columns; ++j) {
            const std::uint32_t a = first + ring * columns + j;
            const std::uint32_t b = a + columns;
            // The last column wraps to the first instead of using a duplicate seam: with 8
            // segments, j = 7 joins column 0.
            const std::uint32_t c = first + ring * columns + (j + 1) % columns;
            const std::uint32_t d = c + columns;
            if (lower.radius > 0) AddTriangle(a, b, c);  // at a pole this one would be degenerate
            // At an upper pole b and d coincide, so this triangle is left out there.
            if (upper.radius > 0) AddTriangle(b, d, c);
        }
    }
}

Mesh MeshBuilder::Build() {
    // AddVertex filled the colours regardless, and an empty array is how a mesh says it has none.
    if (!usesColour_) mesh_.colours.clear();
    mesh_.ComputeBounds();
    return std::move(mesh_);
}

std::vector<ProfilePoint> CapsuleProfile(float radius, float cylinderHeight, int rings) {
    std::vector<ProfilePoint> profile;
    const float offset = cylinderHeight * 0.5f;
    for (int i = 0; i <= rings; ++i) {
        const float angle = -kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(rings);
        const float c = std::cos(angle), s = std::sin(angle);
        // The pole radius is written as an exact zero because the cosine of a rounded angle need
        // not be, and AddLathe tests the radius to leave out empty triangles.
        profile.push_back({i == 0 ? 0.0f : radius * c, -offset + radius * s, c, s});
    }
    // Without a cylinder the lower half has already placed the equator, so the upper half starts
    // one step later. With 4 rings a sphere has 9 points and a capsule 10, the two equators
    // bounding its straight wall.
    for (int i = cylinderHeight > 0 ? 0 : 1; i <= rings; ++i) {
        const float angle = kPi / 2 * static_cast<float>(i) / static_cast<float>(rings);
        const float c = std::cos(angle), s = std::sin(angle);
        profile.push_back({i == rings ? 0.0f : radius * c, offset + radius * s, c, s});
    }
    return profile;
}

// Each rim point appears twice, once with the cap's normal and once with the wall's, so the edge
// stays sharp; AddLathe makes no triangles between the twins. The zero-radius ends close the caps
// as fans.
std::vector<ProfilePoint> CylinderProfile(float radius, float height) {
    const float h = height * 0.5f;
    return {{0, -h, 0, -1},    {radius, -h, 0, -1}, {radius, -h, 1, 0},
            {radius, h, 1, 0}, {radius, h, 0, 1},   {0, h, 0, 1}};
}

}  // namespace scurry
