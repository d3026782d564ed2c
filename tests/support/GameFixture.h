// The default pack's game scene in a headless world, driven frame by frame with a simulated finger.
#pragma once

#include "flow/ScurryGame.h"
#include "platform/app/InputFeed.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/RecordingAnalytics.h"
#include "platform/store/RecordingHaptics.h"
#include "platform/store/Stores.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace scurry::test {

class GameFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    World world;
    ScurryGame game;
    InputFeed feed{world};
    MemoryPreferenceStore* prefs = nullptr;
    RecordingAnalytics* analytics = nullptr;
    RecordingHaptics* haptics = nullptr;
    int frame = 0;

    /// Levels draw their layouts from the global random source; a fixed seed keeps every
    /// game test repeatable.
    static constexpr std::uint64_t kSeed = 20261224;

    GameFixture() {
        Random::Seed(kSeed);
        auto store = std::make_unique<MemoryPreferenceStore>();
        prefs = store.get();
        auto sink = std::make_unique<RecordingAnalytics>();
        analytics = sink.get();
        auto plugin = std::make_unique<RecordingHaptics>();
        haptics = plugin.get();
        Stores& stores = Stores::Current();
        stores.SetPreferences(std::move(store));
        stores.SetAnalytics(std::move(sink));
        stores.SetHaptics(std::move(plugin));
        feed.SetScreenSize(kWidth, kHeight);
    }

    /// Loads the game scene straight away, past the loading screen, and runs its first frame.
    void StartGame() {
        ASSERT_TRUE(game.Load(world, SCURRY_DATA_DIR)) << "the default pack does not load";
        world.LoadScene("Game");
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            feed.BeginFrame(frame++);
            world.Frame(1.0 / 60);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    void Press(Vec2 pixels) { feed.Apply(PointerAction::Down, pixels); }
    void Move(Vec2 pixels) { feed.Apply(PointerAction::Move, pixels); }
    void Release() { feed.Apply(PointerAction::Up); }
    void Click(Vec2 pixels) {
        Press(pixels);
        Frames(1);
        Release();
        Frames(1);
    }

    GameObject& Find(const std::string& path) {
        GameObject* found = world.ActiveScene().Find(path);
        if (!found) throw std::runtime_error("no object " + path + " in the game scene");
        return *found;
    }
    bool Shown(const std::string& path) { return Find(path).ActiveInScene(); }
    /// The screen pixel at the middle of a UI object.
    Vec2 CentreOf(const std::string& path) {
        return Find(path).GetComponent<RectTransform>()->ScreenRect().Center();
    }
    /// A point on the playfield, clear of every widget.
    Vec2 Playfield() const { return {kWidth * 0.5f, kHeight * 0.5f}; }
};

}  // namespace scurry::test
