// Appends procedural geometry to a Mesh. Every part keeps counter-clockwise winding about its
// outward normal, so the shapes and the bus share one culling rule.
#pragma once

#include "platform/render/Mesh.h"

#include <vector>

namespace scurry {

/// One point of a lathe profile: radial distance and height along the axis, and the profile's
/// outward normal as (radial, axial). Listed from the bottom of the shape to its top.
struct ProfilePoint {
    float radius;
    float height;
    float normalRadial;
    float normalAxial;
};

class MeshBuilder {
  public:
    /// Vertex colour of the parts added next; see Mesh::colours. A mesh on which this is never
    /// called carries no colours.
    void SetColour(const Vec4& colour) {
        colour_ = colour;
        usesColour_ = true;
    }

    /// A box of full extents `size` around `centre`, one flat quad per face.
    void AddBox(const Vec3& centre, const Vec3& size);
    /// A single quad facing +Y, `width` along X and `depth` along Z.
    void AddPlane(float width, float depth);
    /// A box whose edges are rounded with `radius`; `innerSteps` subdivides the flat part of each
    /// face so later deformations stay smooth.
    void AddRoundedBox(const Vec3& centre, const Vec3& size, float radius, int innerSteps);
    /// Revolves `profile` about `axis` through `centre` in `segments` steps.
    void AddLathe(const Vec3& centre, Axis axis, const std::vector<ProfilePoint>& profile,
                  int segments);

    size_t VertexCount() const { return mesh_.positions.size(); }
    /// Finishes the mesh: drops the colours when no part set one, computes the bounds.
    Mesh Build();
    Mesh& Current() { return mesh_; }

  private:
    std::uint32_t AddVertex(const Vec3& position, const Vec3& normal);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    Mesh mesh_;
    Vec4 colour_{1, 1, 1, 1};
    bool usesColour_ = false;
};

/// Profile of a sphere of `radius`, or of a capsule when `cylinderHeight` > 0 separates the two
/// hemispheres; `rings` steps per hemisphere.
std::vector<ProfilePoint> CapsuleProfile(float radius, float cylinderHeight, int rings);
/// Profile of a closed cylinder with flat caps and hard rims.
std::vector<ProfilePoint> CylinderProfile(float radius, float height);

}  // namespace scurry
