// Helpers shared by the input tests: a fixed-step clock over an InputSystem, a recorder of an
// action's phases, and the game's "Player" controls loaded from the fixture.
#pragma once

#include "platform/input/CallbackContext.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace scurry {

inline std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(SCURRY_TEST_FIXTURES) + "/input/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Steps an InputSystem by whole frames of 1/60 s; `now` is the time of the latest update.
class FrameClock {
  public:
    explicit FrameClock(InputSystem& inputSystem) : input(inputSystem) {}

    void Frame() {
        ++frame;
        input.Update(Now());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    double Now() const { return frame / 60.0; }

  private:
    InputSystem& input;
    int frame = 0;
};

struct PhaseRecord {
    InputActionPhase phase;
    Vec2 value;
    double time;
};

/// Records every phase an action reports, for as long as it lives.
class PhaseRecorder {
  public:
    explicit PhaseRecorder(InputAction& firedAction) : action(firedAction) {
        const auto record = [this](const CallbackContext& context) {
            records.push_back({context.Phase(), context.ReadValue<Vec2>(), context.Time()});
        };
        tokens = {firedAction.started.Subscribe(record), firedAction.performed.Subscribe(record),
                  firedAction.canceled.Subscribe(record)};
    }
    ~PhaseRecorder() {
        action.started.Unsubscribe(tokens[0]);
        action.performed.Unsubscribe(tokens[1]);
        action.canceled.Unsubscribe(tokens[2]);
    }
    PhaseRecorder(const PhaseRecorder&) = delete;
    PhaseRecorder& operator=(const PhaseRecorder&) = delete;

    const std::vector<PhaseRecord>& Records() const { return records; }
    std::vector<InputActionPhase> Phases() const {
        std::vector<InputActionPhase> phases;
        for (const PhaseRecord& record : records)
            phases.push_back(record.phase);
        return phases;
    }

  private:
    InputAction& action;
    std::vector<CallbackToken> tokens;
    std::vector<PhaseRecord> records;
};

/// The game's "Player" map, enabled, on a 1080 × 1920 screen with a gamepad connected.
class PlayerControlsTest : public ::testing::Test {
  protected:
    PlayerControlsTest()
        : asset(InputActionAsset::FromJson(ReadFixture("PlayerControls.json"), input)),
          player(asset->FindActionMap("Player")),
          tapButton(player.FindAction("TapButton")),
          mainInputDown(player.FindAction("MainInputDown")),
          direction(player.FindAction("Direction")),
          delta(player.FindAction("Delta")) {
        input.SetScreenSize(1080, 1920);
        input.SetGamepadConnected(true);
        player.Enable();
        clock.Frame();
    }

    InputSystem input;
    FrameClock clock{input};
    std::unique_ptr<InputActionAsset> asset;
    InputActionMap& player;
    InputAction& tapButton;
    InputAction& mainInputDown;
    InputAction& direction;
    InputAction& delta;
};

}  // namespace scurry
