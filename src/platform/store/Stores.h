// The world's preference store, analytics sink and haptics plug-in. A world starts with in-memory
// and recording back ends (what tests want); the app swaps in the real ones before the game loads.
#pragma once

#include "platform/core/World.h"
#include "platform/store/AnalyticsSink.h"
#include "platform/store/HapticsPlugin.h"
#include "platform/store/PreferenceStore.h"

#include <memory>

namespace scurry {

class Stores final : public WorldSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Passive;
    explicit Stores(World& world);
    ~Stores() override;

    /// The store of the current world.
    static Stores& Current() { return World::Current().Service<Stores>(); }

    PreferenceStore& Preferences() const { return *preferences; }
    AnalyticsSink& Analytics() const { return *analytics; }
    HapticsPlugin& Haptics() const { return *haptics; }

    void SetPreferences(std::unique_ptr<PreferenceStore> store) { preferences = std::move(store); }
    void SetAnalytics(std::unique_ptr<AnalyticsSink> sink) { analytics = std::move(sink); }
    void SetHaptics(std::unique_ptr<HapticsPlugin> plugin) { haptics = std::move(plugin); }

  private:
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<AnalyticsSink> analytics;
    std::unique_ptr<HapticsPlugin> haptics;
};

}  // namespace scurry
