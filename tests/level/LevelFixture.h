// A small pack's game scene in a headless world, for building levels and looking at them. Its
// game manager is switched off, so that frames can run without the menus it would start: tests
// call SetLevel themselves.
#pragma once

#include "flow/GameManager.h"
#include "flow/ScurryGame.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/RecordingHaptics.h"
#include "platform/store/Stores.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace scurry::test {

class LevelFixture : public ::testing::Test {
  protected:
    World world;
    ScurryGame game;
    RecordingHaptics* haptics = nullptr;

    LevelFixture() {
        Stores& stores = Stores::Current();
        stores.SetPreferences(std::make_unique<MemoryPreferenceStore>());
        auto plugin = std::make_unique<RecordingHaptics>();
        haptics = plugin.get();
        stores.SetHaptics(std::move(plugin));
        if (!game.Load(world, std::string(SCURRY_TEST_FIXTURES) + "/data/level"))
            throw std::runtime_error("the level fixture pack does not load");
        world.LoadScene("Game");
    }

    GameManager& Game() { return *GameManager::instance; }
    Level& TheLevel() { return *Game().currentLevel; }
    ProgressionData& Row() { return *Game().allProgression[Game().progressionID]; }

    /// Clears the last level (its objects go at the end of a frame) and builds a new one.
    void Generate(std::uint64_t seed) {
        Random::Seed(seed);
        Game().SetLevel();
        world.Frame(0);
    }

    /// The objects directly under `trash`, in creation order.
    std::vector<GameObject*> Generated() {
        std::vector<GameObject*> objects;
        for (Node* child : Game().trash->Children())
            if (!child->GetGameObject().IsDestroyRequested())
                objects.push_back(&child->GetGameObject());
        return objects;
    }
};

}  // namespace scurry::test
