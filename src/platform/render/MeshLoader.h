// Where the component layer gets its meshes: the GL renderer in the game, or anything that hands
// out handles for mesh descriptions (tests and benchmarks run without a GL context).
#pragma once

#include "platform/render/MeshDesc.h"
#include "platform/render/MeshHandle.h"

namespace scurry {

class MeshLoader {
  public:
    virtual ~MeshLoader() = default;
    /// The handle of the mesh `desc` describes; equal descs may share one. Throws RenderError
    /// for a desc that Validate rejects.
    virtual MeshHandle LoadMesh(const MeshDesc& desc) = 0;
};

}  // namespace scurry
