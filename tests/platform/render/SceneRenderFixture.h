// A world with an empty scene, a mesh loader that numbers the meshes it is asked for, and
// helpers that build mesh and material records and renderers without a data pack.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/data/MaterialAsset.h"
#include "platform/data/MeshAsset.h"
#include "platform/render/MeshLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scurry {

class CountingLoader : public MeshLoader {
  public:
    MeshHandle LoadMesh(const MeshDesc& desc) override {
        loads.push_back(desc);
        return {static_cast<std::uint32_t>(loads.size()), 1};
    }
    std::vector<MeshDesc> loads;
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

inline void ExpectNear(const Mat4& actual, const Mat4& expected) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-4f)
                << "column " << column << ", row " << row;
}

/// Where the model matrix takes a point of the mesh.
inline Vec3 Place(const Mat4& model, const Vec3& point) {
    return Vec3(model * Vec4(point, 1));
}

class SceneRenderFixture : public ::testing::Test {
  protected:
    // Records first, so that they outlive the scene whose renderers point at them.
    std::vector<std::unique_ptr<MeshAsset>> meshRecords;
    std::vector<std::unique_ptr<MaterialAsset>> materialRecords;
    World world;
    Scene& scene = world.ActiveScene();
    CountingLoader loader;
    SceneRenderer sceneRenderer;

    MeshAsset& MakeMesh(const std::string& name, const Vec3& size = {1, 1, 1}) {
        auto record = std::make_unique<MeshAsset>();
        record->SetName(name);
        record->size = size;
        meshRecords.push_back(std::move(record));
        return *meshRecords.back();
    }

    MaterialAsset& MakeMaterial(const std::string& name, const Rgba& colour) {
        auto record = std::make_unique<MaterialAsset>();
        record->SetName(name);
        record->colour = colour;
        materialRecords.push_back(std::move(record));
        return *materialRecords.back();
    }

    MeshRenderer& MakeRenderer(const std::string& name, MeshAsset& mesh,
                               MaterialAsset* material = nullptr, Node* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = &mesh;
        if (material) renderer.materials.push_back(material);
        return renderer;
    }

    RenderFrame Build(int width = 540, int height = 960) {
        return sceneRenderer.BuildFrame(scene, loader, width, height);
    }
};

}  // namespace scurry
