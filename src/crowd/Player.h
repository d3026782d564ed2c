// The crowd controller, on the crowd's centre node: its formation slots and living members, the
// run along +X while the finger is held, the fever bar and fever mode, and the crowd's losses and
// outcome. One is made with every generated level.
#pragma once

#include "crowd/Character.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace scurry {

class Car;

class Player final : public Behaviour {
    SCURRY_COMPONENT(Player)

  public:
    /// Marks the crowd; hidden until the game starts, turned to the camera during play.
    Ref<GameObject> designationContainer;
    /// Input, fever and the members' contacts count only while true.
    bool activated = false;
    /// World units per second, of the centre along +X and of each member gliding to its slot.
    float speed = 0;

  private:
    float speedModifier = 0;

  public:
    /// The living members, in order of creation. A lost member leaves the list; its object stays
    /// under the level container until the level is cleared.
    std::vector<Ref<Character>> crowd;
    int startingCrowd = 0;
    /// Slot offsets from the centre (y = 0, world axes), nearest to the centre first.
    std::vector<Vec3> possiblePositions;
    /// Slots sought, and the hard cap on the crowd's size.
    int maxPeopleInCrowd = 0;
    /// Radius of the disc the slots are drawn in, world units.
    float circleRadius = 5;
    /// Least distance between two slots, world units.
    float step = 0.2f;
    /// Shown during fever; grows with the crowd's share of the slots.
    Ref<GameObject> feverFx;
    bool feverOn = false;
    /// Seconds of physics time one fever lasts.
    float feverDuration = 0;
    /// Seconds of holding that fill the bar from empty.
    float timeToChargeFever = 0;
    /// Seconds of release that empty a full bar.
    float timeToLoseFever = 0;

  private:
    float feverTimer = 0;
    float feverCharge = 0;

  public:
    /// Scale of the fever effect when every slot is taken.
    float maxScaleFeverFx = 0;
    /// Added to the speed factor during fever.
    float speedBoostFever = 0;
    /// Seconds without a "Close!" text after one was shown or a member was lost.
    float closeDuration = 0;
    /// The vehicle that last hit a member: passing it later is no near miss.
    Ref<Car> lastVehiculePercuted;

  private:
    float closeTimer = 0;

  public:
    Player();

    void Fields(FieldVisitor& f) override;
    /// The fever's three times divide the bar's charge and must be above 0.
    void Validate(CheckReport& report) const;
    void FixedUpdate() override;
    void Update() override;

    /// Called by the level generator once the crowd is placed: lays out the slots and creates the
    /// starting members.
    void Initialisation();
    void Activate();
    std::vector<Vec3> CreateAllPosition();
    /// Adds up to `number` members, never more than `maxPeopleInCrowd` in all.
    void CreateFollower(int number);
    /// The lowest slot no member holds; 0 when every slot is held.
    int GetPositionID() const;
    void Move();
    void Run();
    void StopRun();
    void MoveCharacters();
    void RagdollsOff();

    // Fever.
    void FeverChargeGain();
    void FeverChargeLoss();
    void FeverDiminished();
    void FeverStart();
    void FeverEnd();
    void UpdateFeverBar(float percent);
    /// Bar charge, 0 (empty) to 1 (full).
    float FeverCharge() const { return feverCharge; }
    /// Fever time left, seconds.
    float FeverTimer() const { return feverTimer; }

    // Losses and outcome.
    void ReportClose();
    /// One member lost to a vehicle or to water; the last one loses the level.
    void Percuted(Character& target);
    void RemoveCharacterFromCrowd(Character& target);
    void NoMoreLifes();
    void DeActivate();
    void ReachOtherSide();
    void Win();
    /// Seconds left before the next "Close!" may show.
    float CloseTimer() const { return closeTimer; }

    /// The slot a member steers to. A member renumbered past the last slot (a crowd larger than
    /// the slots laid out) shares a slot, counted round from slot 0; with no slots at all it
    /// stands at the centre.
    Vec3 SlotPosition(int positionID) const;

  private:
    void FeverStep(bool held);
};

}  // namespace scurry
