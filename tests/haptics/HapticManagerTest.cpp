/*
 * Checks when a haptic request is played and when it is dropped. The fixture puts a recorder in
 * the global Stores, a manager in the active scene receives the requests, and the tests compare
 * the recorded presets with what should have been felt. Time passes only through world.Frame, so
 * the quiet window of a tenth of a second is measured in exact frame steps. The manager is also
 * reachable through a static instance, which the tests on the stored switch and on a second
 * manager have to take into account.
 */
#include "haptics/HapticManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/RecordingHaptics.h"
#include "platform/store/Stores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scurry {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HapticManagerTest : public ::testing::Test {
  protected:
    World world;
    RecordingHaptics& played = Install();

    RecordingHaptics& Install() {
        auto haptics = std::make_unique<RecordingHaptics>();
        // The reference is taken before the move, which empties the unique_ptr but leaves the
        // recorder where it is; Stores owns it from then on.
        RecordingHaptics& recorder = *haptics;
        Stores::Current().SetHaptics(std::move(haptics));
        return recorder;
    }

    // Each call adds a new object with its own manager, so calling it twice in a test makes two
    // managers compete.
    HapticManager& Create() {
        return world.ActiveScene().CreateObject("haptics").AddComponent<HapticManager>();
    }

    void Advance(float seconds) {
        // Adding 0.5 rounds to the nearest count of 10 ms frames: 0.05f gives 5. Plain truncation
        // could lose a frame when the product lands just below a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i)
            world.Frame(0.01);
    }
};

TEST_F(HapticManagerTest, FreshInstallHasHapticsOn) {
    HapticManager& haptics = Create();
    EXPECT_TRUE(haptics.HapticActived());
    haptics.Haptic(HapticForce::Heavy);
    EXPECT_THAT(played.played, ElementsAre(HapticPreset::HeavyImpact));
}

TEST_F(HapticManagerTest, StoredSwitchOtherThanOneStartsWithHapticsOff) {
    for (int stored : {0, 2, -1}) {
        Stores::Current().Preferences().SetInt("Haptic", stored);
        // Without this reset, the managers of the second and third rounds would find an earlier
        // one in place and count as surplus.
        HapticManager::instance = nullptr;
        HapticManager& haptics = Create();
        EXPECT_FALSE(haptics.HapticActived()) << stored;
        haptics.Haptic(HapticForce::Light);
    }
    EXPECT_THAT(played.played, IsEmpty());
}

TEST_F(HapticManagerTest, RequestsWithinATenthOfASecondAreDropped) {
    HapticManager& haptics = Create();
    world.Frame(0.01);
    haptics.Haptic(HapticForce::Medium);
    haptics.Haptic(HapticForce::Light);  // same frame
    Advance(0.05f);
    haptics.Haptic(HapticForce::Light);
    // The request dropped at 0.05 s must not restart the window, or this one, 0.1 s after the
    // pulse but 0.05 s after the drop, would be dropped too.
    Advance(0.05f);  // a tenth of a second after the pulse
    haptics.Haptic(HapticForce::Success);
    EXPECT_THAT(played.played, ElementsAre(HapticPreset::MediumImpact, HapticPreset::Success));
}

// However the tenth of a second is cut into frames, the next request plays once it has passed,
// and not a frame earlier.
TEST_F(HapticManagerTest, ARequestATenthOfASecondAfterAPulsePlaysAtAnyFrameRate) {
    HapticManager& haptics = Create();
    world.Frame(0.01);
    // Each pair adds up to 0.1 s. Fractions such as 1.0 / 60 are not exact in binary, so six of
    // them may sum to slightly more or less than 0.1, and the window must still end on that frame.
    for (const auto& [frame, frames] :
         {std::pair{0.01, 10}, {0.02, 5}, {0.025, 4}, {1.0 / 60, 6}, {0.05, 2}}) {
        played.played.clear();
        haptics.Haptic(HapticForce::Medium);
        // Stops one frame short: with 0.05 s frames the Light request comes at 0.05 s and is
        // dropped, and the Heavy one at 0.1 s plays.
        for (int i = 0; i < frames - 1; ++i)
            world.Frame(frame);
        haptics.Haptic(HapticForce::Light);
        world.Frame(frame);
        haptics.Haptic(HapticForce::Heavy);
        EXPECT_THAT(played.played,
                    ElementsAre(HapticPreset::MediumImpact, HapticPreset::HeavyImpact))
            << frames << " frames of " << frame << " s";
        // Outlasts the window that the Heavy pulse opened, so the next round's first request is
        // not dropped.
        world.Frame(0.2);
    }
}

TEST_F(HapticManagerTest, VibrateOpensTheQuietWindowWithoutPlaying) {
    HapticManager& haptics = Create();
    world.Frame(0.01);
    haptics.Vibrate();
    haptics.Haptic(HapticForce::Heavy);
    EXPECT_THAT(played.played, IsEmpty());
}

TEST_F(HapticManagerTest, UnknownForcePlaysNothingButStillStartsTheWindow) {
    HapticManager& haptics = Create();
    world.Frame(0.01);
    haptics.Haptic(static_cast<HapticForce>(9));
    haptics.Haptic(HapticForce::Heavy);
    EXPECT_THAT(played.played, IsEmpty());
}

TEST_F(HapticManagerTest, SecondManagerRemovesItself) {
    HapticManager& first = Create();
    Create();
    // The surplus manager's object is expected to be gone after one frame, so the count is taken
    // after it.
    world.Frame(0.01);
    EXPECT_EQ(HapticManager::instance.Get(), &first);
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 1u);
}

}  // namespace
}  // namespace scurry
