// The game's flow: persisted player data, the difficulty row, the reset for a new game, the start
// on the first press on the playfield, the win and lose sequences and their analytics reports,
// and the hand pointer under the finger.
#pragma once

#include "common/CommonObstacleChoice.h"
#include "level/ProgressionData.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/sequence/Sequence.h"

#include <vector>

namespace scurry {

class Level;
class Player;
class EndManager;
class CameraController;

class GameManager final : public Behaviour {
    SCURRY_COMPONENT(GameManager)

  public:
    static inline Ref<GameManager> instance;

    Ref<Level> currentLevel;
    /// The crowd controller of the current level, made by the level generator at every reset.
    Ref<Player> currentPlayer;
    Ref<EndManager> endScript;
    /// The difficulty table, rows in ascending order of `level`; at least one row.
    std::vector<Ref<ProgressionData>> allProgression;
    int progressionID = 0;
    float soundPower = 1;
    bool loseSequence = false;
    bool winSequence = false;
    bool trainAllowed = false;
    bool boatAllowed = false;
    CommonObstacleChoice obstacleChoice = CommonObstacleChoice::CarOrBike;
    bool realistCharacter = false;
    std::vector<Ref<Template>> allReaslistCharacters;
    int level = 1;
    int bank = 0;
    Ref<CameraController> cameraController;
    /// Parent of every object generated for a level; emptied at every reset.
    Ref<Node> trash;
    bool hand3DFollowInput = false;
    bool handUIFollowInput = false;
    Ref<Node> hand;

    void Fields(FieldVisitor& f) override;
    /// The difficulty table must have rows; rows that leave level 1 uncovered or that are out of
    /// order are allowed, but likely a slip.
    void Validate(CheckReport& report) const;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Each setter writes the field, then the preference store.
    float GetSoundPower() const { return soundPower; }
    void SetSoundPower(float value);
    int GetLevel() const { return level; }
    void SetLevel(int value);
    int GetBank() const { return bank; }
    void SetBank(int value);

    void ResetForNewGame();
    /// Clears the old level, picks the difficulty row and builds a new level.
    void SetLevel();
    void SetProgression();
    void StartGame();
    void GameWin();
    void GameLose();
    /// The timed sequences GameWin and GameLose start.
    Sequence WinSequence();
    Sequence LoseSequence();

  private:
    void LoadData();
    void ClearLevel();
    Sequence ShowInput();
};

}  // namespace scurry
