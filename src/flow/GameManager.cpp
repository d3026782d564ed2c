/*
 * Carries a game from reset to result. Awake claims the singleton and loads the saved values,
 * Start builds the first level, and a press off the UI while the main menu is active begins play.
 * GameWin and GameLose then start timed sequences that close the game menu, open a result menu and
 * report to analytics. The level number ties these steps together: it picks the difficulty row and
 * appears in the menu, the log and the reports. StartGame and both sequences use currentPlayer, so
 * a level has to be built before them.
 */
#include "flow/GameManager.h"

#include "camera/CameraController.h"
#include "crowd/EndManager.h"
#include "crowd/Player.h"
#include "flow/PrefAndConst.h"
#include "input/InputManager.h"
#include "level/Level.h"
#include "level/LevelDataChecks.h"
#include "platform/audio/AudioService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/store/Stores.h"
#include "ui/MenuManager.h"

#include <limits>
#include <string>

namespace scurry {

namespace {
constexpr int kFrameRate = 60;
constexpr float kPhysicsStep = 0.02f;
constexpr float kMenuDelay = 0.5f;  // seconds between the end of play and the end screen

PreferenceStore& Preferences() {
    return Stores::Current().Preferences();
}

// Runs at each reset and again after the lost view, so that a time scale or physics step changed
// during play does not carry over into the menus or the next game.
void RestoreTime() {
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(kPhysicsStep);
}
}  // namespace

// Level, bank and soundPower are left out because LoadData takes them from the preference store,
// and currentPlayer because the level generator supplies it.
void GameManager::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("currentLevel", currentLevel, Required);
    f("endScript", endScript, Required);
    f("allProgression", allProgression);
    f("progressionID", progressionID);
    f("trainAllowed", trainAllowed);
    f("boatAllowed", boatAllowed);
    f("obstacleChoice", obstacleChoice);
    f("realistCharacter", realistCharacter);
    f("allReaslistCharacters", allReaslistCharacters);
    f("cameraController", cameraController, Required);
    f("trash", trash, Required);
    f("hand3DFollowInput", hand3DFollowInput);
    f("handUIFollowInput", handUIFollowInput);
    f("hand", hand, Required);
}

void GameManager::Validate(CheckReport& report) const {
    if (realistCharacter && allReaslistCharacters.empty())
        report.Error("allReaslistCharacters",
                     "realistCharacter is on but there is no look to draw crowd members from");
    // The checks below read the first row, so an empty table has to end the method here.
    if (allProgression.empty()) {
        report.Error("allProgression", "the difficulty table needs at least one row");
        return;
    }
    if (allProgression.front() && allProgression.front()->level > 1)
        report.Warning("allProgression", "the first row starts at level " +
                                             std::to_string(allProgression.front()->level) +
                                             ": lower levels pick no row of their own");
    // Stops at the first pair out of order. Rows are counted from 0: start levels 1, 5, 3 give a
    // warning for row 2.
    for (std::size_t i = 1; i < allProgression.size(); ++i) {
        if (allProgression[i - 1] && allProgression[i] &&
            allProgression[i]->level < allProgression[i - 1]->level) {
            report.Warning("allProgression", "rows are out of order: row " + std::to_string(i) +
                                                 " starts before the row above it");
            break;
        }
    }
    CheckLaneDraws(*this, report);
}

void GameManager::Awake() {
    // An instance that fails to claim the singleton loads nothing and leaves the volume and frame
    // rate alone.
    if (!ClaimSingleton(instance, *this)) return;
    LoadData();
    Application::SetTargetFrameRate(kFrameRate);
}

void GameManager::Start() {
    // Hidden until ShowInput finds a press with one of the follow flags on.
    hand->GetGameObject().SetActive(false);
    ResetForNewGame();
    StartSequence(ShowInput());
}

void GameManager::Update() {
    InputManager* input = InputManager::instance.Get();
    if (!input || !input->mainInputDown) return;
    // Presses start a game only from the main menu; while it is inactive they belong to play or to
    // another menu. The UI test after it keeps a tap on a button from starting the level.
    if (!MenuManager::instance->mainMenu->GetGameObject().ActiveInScene()) return;
    if (PrefAndConst::instance->IsPointerOverUIObject()) return;
    StartGame();
}

// Writes the fields directly instead of through the setters: SetBank also needs MenuManager's
// instance for its label, and that must not be relied on during Awake. A store without saved
// values gives full volume, level 1 and an empty bank.
void GameManager::LoadData() {
    soundPower = Preferences().GetFloat("SoundPower", 1.0f);
    AudioService::Current().SetMasterVolume(soundPower);
    level = Preferences().GetInt("Level", 1);
    bank = Preferences().GetInt("Bank", 0);
}

void GameManager::SetSoundPower(float value) {
    soundPower = value;
    AudioService::Current().SetMasterVolume(value);
    Preferences().SetFloat("SoundPower", value);
}

void GameManager::SetLevel(int value) {
    level = value;
    Preferences().SetInt("Level", value);
}

void GameManager::SetBank(int value) {
    bank = value;
    // A float holds whole numbers exactly only up to 16777216, but the label shows far fewer
    // digits ("16,7M" there). The store gets the exact integer.
    MenuManager::instance->bank->text = PrefAndConst::BigNumberToString(static_cast<float>(bank));
    Preferences().SetInt("Bank", bank);
}

void GameManager::ResetForNewGame() {
    // The win and lose sequences leave their flag set when they end, so both are cleared here.
    loseSequence = false;
    winSequence = false;
    MenuManager& menus = *MenuManager::instance;
    menus.mainMenu->levelText->text = "Level " + std::to_string(level);
    RestoreTime();
    SetLevel();
    menus.mainMenu->ShowMenu();
    menus.gameMenu->CheckPointProgressionInitialisation();
    endScript->Initialiation();
    menus.gameMenu->feverBar->SetFillAmount(0);
    menus.gameMenu->feverBarParent->GetGameObject().SetActive(false);
}

// Unlike SetLevel(int), which only changes and saves the number, this rebuilds the world for it.
// Clearing must come first: the new road's objects go under the same trash node and would be
// destroyed with the old ones.
void GameManager::SetLevel() {
    ClearLevel();
    SetProgression();
    currentLevel->CreateRoad();
}

void GameManager::ClearLevel() {
    // Works on a copy, so the loop does not depend on the child list staying the same while
    // objects are destroyed.
    std::vector<Node*> children(trash->Children().begin(), trash->Children().end());
    for (Node* child : children)
        Destroy(child->GetGameObject());
}

// Picks the last row whose start level has been reached. With rows starting at 1, 5 and 10, level
// 7 gives index 1 and level 12 gives index 2. A level below the first row matches nothing and
// leaves progressionID as it was.
void GameManager::SetProgression() {
    const int n = static_cast<int>(allProgression.size());
    if (n == 0) return;
    if (level >= allProgression[n - 1]->level) {
        progressionID = n - 1;
        return;
    }
    // The last row was handled above, so the scan never reads past the end.
    for (int i = 0; i < n - 1; ++i) {
        if (allProgression[i]->level <= level && level < allProgression[i + 1]->level) {
            progressionID = i;
            return;
        }
    }
}

void GameManager::StartGame() {
    MenuManager& menus = *MenuManager::instance;
    menus.gameMenu->ShowMenu();
    menus.mainMenu->HideMenu();
    currentPlayer->Activate();
    Stores::Current().Analytics().LevelStarted(std::to_string(level));
    Log::Info("level " + std::to_string(level) + " started");
}

// Saves the next level before the sequence starts, so the following reset builds it; after a win
// on level 4 the log names level 5 as unlocked.
void GameManager::GameWin() {
    // The last level a whole number can name is won over and over.
    SetLevel(level < std::numeric_limits<int>::max() ? level + 1 : level);
    StartSequence(WinSequence());
}

// The level number stays as it is, so the next reset builds the same level again.
void GameManager::GameLose() {
    StartSequence(LoseSequence());
}

Sequence GameManager::WinSequence() {
    MenuManager& menus = *MenuManager::instance;
    winSequence = true;
    endScript->LaunchEndAnimation(currentPlayer->crowd);
    menus.gameMenu->feverBarParent->GetGameObject().SetActive(false);
    currentPlayer->FeverEnd();
    cameraController->CameraWin();
    co_await WaitSeconds(kMenuDelay);
    menus.gameMenu->HideMenu();
    co_await WaitSeconds(kMenuDelay);
    menus.winMenu->ShowMenu();
    // Counted after both waits, so this is the crowd as it stands one second into the sequence.
    float survivors = static_cast<float>(currentPlayer->crowd.size());
    Stores::Current().Analytics().LevelFinished(true, survivors, std::to_string(level));
    Log::Info("level won; level " + std::to_string(level) + " unlocked");
}

Sequence GameManager::LoseSequence() {
    MenuManager& menus = *MenuManager::instance;
    loseSequence = true;
    menus.gameMenu->feverBarParent->GetGameObject().SetActive(false);
    // Waits in real time because play may be slowed at this point. RestoreTime has to follow
    // before the next WaitSeconds, which counts scaled time: at a scale of 0.1 its half second
    // would last five.
    co_await WaitRealSeconds(cameraController->camDataLost.tween.duration);
    RestoreTime();
    menus.gameMenu->HideMenu();
    co_await WaitSeconds(kMenuDelay);
    menus.loseMenu->ShowMenu();
    // Progress is measured in road widths: x = 30 on a road 10 wide reports 3.
    float reached = currentPlayer->GetNode().Position().x / currentLevel->currentRoadWidth;
    Stores::Current().Analytics().LevelFinished(false, reached, std::to_string(level));
    Log::Info("level " + std::to_string(level) + " lost");
}

// Runs one pass per frame without end. With both follow flags off, a press never shows the hand.
Sequence GameManager::ShowInput() {
    while (true) {
        InputManager* input = InputManager::instance.Get();
        bool held = input && input->mainInputDown;
        GameObject& handObject = hand->GetGameObject();
        if (held && (hand3DFollowInput || handUIFollowInput)) {
            if (!handObject.ActiveInScene()) handObject.SetActive(true);
            Camera& camera = *cameraController->cam;
            Ray ray = camera.ScreenPointToRay({input->currentInput.x, input->currentInput.y, 0});
            // The 3D hand lies where the finger's ray meets the plane at height 0, and this choice
            // wins if both flags are on. The UI hand uses a plane facing against the forward axis
            // instead.
            Vec3 planePoint{0, 0, 0}, planeNormal = WorldUp();
            if (!hand3DFollowInput) {
                planePoint = WorldForward() * camera.nearClipPlane;
                planeNormal = -WorldForward();
            }
            hand->SetPosition(PrefAndConst::IntersectPointOnPlane(ray.origin, ray.direction,
                                                                  planePoint, planeNormal));
        } else if (!held && handObject.ActiveInScene()) {
            handObject.SetActive(false);
        }
        // Without this wait the endless loop would never hand control back.
        co_await NextFrame();
    }
}

}  // namespace scurry
