/*
 * Operates the menus of a started game through clicks and direct calls, then checks which screens
 * are shown, which widget is selected and what is stored in the preferences. Each test calls
 * StartGame first, because the MenuManager instance and the canvas objects are taken from the
 * running scene. Objects are looked up by path at each use, so the helpers also work after a
 * reload has replaced the scene.
 */
#include "support/GameFixture.h"

#include "flow/GameManager.h"
#include "haptics/HapticManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/MenuManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scurry {
namespace {

using ::testing::ElementsAre;

// Notes when its object is shown and hidden, to check the order in which screens switch.
class ScreenProbe : public Behaviour {
    SCURRY_COMPONENT(ScreenProbe)

  public:
    // Shared by all probes, so notes from different screens land in one list in the order they
    // happen. While it is null the probes note nothing.
    static inline std::vector<std::string>* journal = nullptr;
    void OnEnable() override { Note(" shown"); }
    void OnDisable() override { Note(" hidden"); }

  private:
    void Note(const char* what) {
        if (journal) journal->push_back(GetGameObject().name + what);
    }
};

class MenuTest : public test::GameFixture {
  protected:
    std::vector<std::string> journal;
    // The world outlives this journal: its teardown hides the screens once more.
    ~MenuTest() override { ScreenProbe::journal = nullptr; }
    MenuManager& Menus() { return *MenuManager::instance; }

    void Probe(const std::string& path) {
        ScreenProbe::journal = &journal;
        Find(path).AddComponent<ScreenProbe>();
    }
    Slider& SoundSlider() {
        return *Find("Canvas/SettingsMenu/Panel/Sound").GetComponent<Slider>();
    }
    std::string HapticIcon() {
        return Find("Canvas/SettingsMenu/Panel/Haptic/Icon").GetComponent<Image>()->sprite;
    }
};

// In both directions the new screen appears before the old one goes, so there is no moment with
// neither of them shown.
TEST_F(MenuTest, SettingsOpenBeforeTheMainMenuHidesAndCloseTheOtherWayRound) {
    StartGame();
    Probe("Canvas/MainMenu");
    Probe("Canvas/SettingsMenu");
    // A probe added to a screen that is already shown may note that at once; clearing leaves only
    // what the click causes.
    journal.clear();
    Click(CentreOf("Canvas/MainMenu/Settings"));
    EXPECT_THAT(journal, ElementsAre("SettingsMenu shown", "MainMenu hidden"));
    journal.clear();
    Click(CentreOf("Canvas/SettingsMenu/Panel/Close"));
    EXPECT_THAT(journal, ElementsAre("MainMenu shown", "SettingsMenu hidden"));
}

TEST_F(MenuTest, TheSelectionMovesToTheFirstWidgetOneFrameAfterTheScreenShows) {
    StartGame();
    EventSystem& events = *EventSystem::Current();
    // Starts from no selection, so the null right after ShowMenu shows that the screen has not
    // selected anything yet. The close button follows one frame later.
    events.SetSelectedGameObject(nullptr);
    Menus().settingsMenu->ShowMenu();
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
    Frames(1);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &Find("Canvas/SettingsMenu/Panel/Close"));
}

TEST_F(MenuTest, TheHapticButtonSwitchesStoresAndShowsTheSwitch) {
    StartGame();
    Menus().settingsMenu->ShowMenu();
    EXPECT_EQ(HapticIcon(), "haptic_on");
    // Drops pulses played so far, so that the checks below see only those of the two clicks.
    haptics->played.clear();
    Seconds(0.2f);

    Click(CentreOf("Canvas/SettingsMenu/Panel/Haptic"));
    // The fallback -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs->GetInt("Haptic", -1), 0);
    EXPECT_EQ(HapticIcon(), "haptic_off");
    EXPECT_TRUE(haptics->played.empty()) << "the feedback pulse is suppressed once haptics are off";

    Seconds(0.2f);
    Click(CentreOf("Canvas/SettingsMenu/Panel/Haptic"));
    EXPECT_EQ(prefs->GetInt("Haptic", -1), 1);
    EXPECT_EQ(HapticIcon(), "haptic_on");
    // The switch takes effect before the feedback: turning haptics off gives no pulse, turning
    // them on gives exactly one.
    EXPECT_THAT(haptics->played, ElementsAre(HapticPreset::LightImpact));
}

TEST_F(MenuTest, OpeningSettingsStoresNoVolume) {
    StartGame();
    Menus().settingsMenu->ShowMenu();
    Frames(2);
    // Showing the screen must not count as a change by the player; the key appears once the slider
    // is moved, as in the reload test.
    EXPECT_FALSE(prefs->HasKey("SoundPower"));
}

TEST_F(MenuTest, TheSoundVolumeAndHapticSwitchSurviveAReload) {
    StartGame();
    Menus().settingsMenu->ShowMenu();
    Frames(1);
    // 0.25 has an exact binary form, so the value can be compared with plain equality after the
    // reload.
    SoundSlider().SetValue(0.25f);
    EXPECT_FLOAT_EQ(prefs->GetFloat("SoundPower", 0), 0.25f);
    Click(CentreOf("Canvas/SettingsMenu/Panel/Haptic"));

    Click(CentreOf("Canvas/Reload"));
    EXPECT_EQ(world.ActiveScene().Name(), "Game");
    // Looked up again after the reload; a slider reference kept from before would belong to the
    // destroyed scene.
    EXPECT_EQ(SoundSlider().Value(), 0.25f);
    EXPECT_FALSE(HapticManager::instance->HapticActived());
    EXPECT_EQ(HapticIcon(), "haptic_off");
    EXPECT_EQ(MenuManager::instance.Get(), Find("Managers").GetComponent<MenuManager>())
        << "the reloaded scene's manager took over from the destroyed one";
}

TEST_F(MenuTest, ASecondMenuManagerRemovesItself) {
    StartGame();
    MenuManager* first = MenuManager::instance.Get();
    GameObject& extra = world.ActiveScene().CreateObject("Extra");
    extra.AddComponent<MenuManager>();
    Frames(1);
    EXPECT_EQ(MenuManager::instance.Get(), first);
    // The whole extra object is gone, not just its component, and the first manager stays the
    // instance.
    EXPECT_EQ(world.ActiveScene().Find("Extra"), nullptr);
}

TEST_F(MenuTest, EndTellsWhetherAnEndScreenIsShown) {
    StartGame();
    EXPECT_FALSE(Menus().End());
    Menus().ShowEndMenu();
    EXPECT_TRUE(Shown("Canvas/WinMenu")) << "with no argument the win screen shows";
    EXPECT_FALSE(Shown("Canvas/GameMenu"));
    EXPECT_TRUE(Menus().End());
    // The win screen is hidden first, so that the next End() can be true only because of the lose
    // screen.
    Menus().winMenu->HideMenu();
    Menus().ShowEndMenu(false);
    EXPECT_TRUE(Shown("Canvas/LoseMenu"));
    EXPECT_TRUE(Menus().End());
    Menus().loseMenu->HideMenu();
    EXPECT_FALSE(Menus().End());
}

TEST_F(MenuTest, AScreenWithoutAFirstWidgetShowsWithoutTouchingTheSelection) {
    StartGame();
    EventSystem& events = *EventSystem::Current();
    GameObject& play = Find("Canvas/MainMenu/Play");
    events.SetSelectedGameObject(&play);
    Menus().gameMenu->ShowMenu();
    // Two frames outlast the one-frame delay after which a screen with a first widget moves the
    // selection.
    Frames(2);
    EXPECT_TRUE(Shown("Canvas/GameMenu"));
    EXPECT_EQ(events.CurrentSelectedGameObject(), &play);
}

}  // namespace
}  // namespace scurry
