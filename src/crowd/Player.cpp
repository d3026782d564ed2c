/*
 * Lays out the crowd's slots, creates its members and runs them forward, charging a fever bar
 * along the way. Initialisation fills the slot list and the crowd; Activate then opens play, and
 * DeActivate closes it. The physics step reads the input, moves the centre, advances the fever and
 * places the bodies around the centre, while the frame update handles the close timer and the
 * fever visuals. Losses come in through Percuted, which shrinks the shared crowd list and ends the
 * level when it is empty. Slots are handed out by index, so a member's positionID means something
 * only against the current possiblePositions.
 */
#include "crowd/Player.h"

#include "camera/CameraController.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "flow/SoundManager.h"
#include "haptics/HapticManager.h"
#include "input/InputManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "traffic/Car.h"
#include "ui/MenuManager.h"

#include <algorithm>

namespace scurry {

namespace {
constexpr int kMaxRejectedSlots = 100;  // candidates in a row before the slot layout gives up
const Vec3 kCloseTextLift{0, 3, 0};

void Haptic(HapticForce force) {
    if (HapticManager* haptics = HapticManager::instance.Get()) haptics->Haptic(force);
}

// Null when there is no menu manager or no game menu. FixedUpdate then skips input and fever, and
// the fever methods go on without drawing a bar.
GameMenu* HudMenu() {
    MenuManager* menus = MenuManager::instance.Get();
    return menus ? menus->gameMenu.Get() : nullptr;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

Player::Player() = default;

void Player::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("designationContainer", designationContainer);
    f("speed", speed);
    f("startingCrowd", startingCrowd);
    f("maxPeopleInCrowd", maxPeopleInCrowd);
    f("circleRadius", circleRadius);
    f("step", step);
    f("feverFx", feverFx);
    f("feverDuration", feverDuration);
    f("timeToChargeFever", timeToChargeFever);
    f("timeToLoseFever", timeToLoseFever);
    f("maxScaleFeverFx", maxScaleFeverFx);
    f("speedBoostFever", speedBoostFever);
    f("closeDuration", closeDuration);
}

void Player::Validate(CheckReport& report) const {
    const std::pair<std::string_view, float> divisors[] = {{"feverDuration", feverDuration},
                                                           {"timeToChargeFever", timeToChargeFever},
                                                           {"timeToLoseFever", timeToLoseFever}};
    // Written as a negated comparison so that a NaN is reported too, as it would pass a test for
    // zero or below.
    for (const auto& [name, seconds] : divisors)
        if (!(seconds > 0)) report.Error(name, "must be above 0: the fever bar moves by 1 over it");
}

// The order matters: CreateFollower measures the cap against crowd and draws slot numbers from
// possiblePositions, so the old members must be gone and the new slots laid out before it runs.
void Player::Initialisation() {
    crowd.clear();
    SetActive(designationContainer, false);
    possiblePositions = CreateAllPosition();
    CreateFollower(startingCrowd);
}

void Player::Activate() {
    activated = true;
    SetActive(designationContainer, true);
}

std::vector<Vec3> Player::CreateAllPosition() {
    std::vector<Vec3> points;
    int counter = 0;
    while (static_cast<int>(points.size()) < maxPeopleInCrowd) {
        const Vec2 disc = Random::InsideUnitCircle();
        const Vec3 candidate{disc.x * circleRadius, 0, disc.y * circleRadius};
        const bool rejected = std::any_of(points.begin(), points.end(), [&](const Vec3& point) {
            return glm::length(candidate - point) < step;
        });
        if (!rejected) {
            points.push_back(candidate);
            counter = 0;
        }
        // The increment also runs after an acceptance, so the accepted draw counts as the first of
        // the hundred and 99 rejections after it end the search. Without this exit, a disc too
        // small for maxPeopleInCrowd slots at this step would loop forever.
        if (++counter == kMaxRejectedSlots) break;
    }
    // Sorting by distance makes the slot number a rank from the middle, so GetPositionID, which
    // takes the lowest free number, fills the formation from the centre outwards.
    std::stable_sort(points.begin(), points.end(),
                     [](const Vec3& a, const Vec3& b) { return glm::length(a) < glm::length(b); });
    return points;
}

void Player::CreateFollower(int number) {
    GameManager& game = *GameManager::instance;
    for (int i = 0; i < number && static_cast<int>(crowd.size()) < maxPeopleInCrowd; ++i) {
        // The pack check refuses realistic looks without a template; a world built by hand falls
        // back on the plain look rather than drawing from an empty pool.
        const Template* look = PrefAndConst::instance->skin.Get();
        if (game.realistCharacter && !game.allReaslistCharacters.empty()) {
            const int count = static_cast<int>(game.allReaslistCharacters.size());
            look = game.allReaslistCharacters[Random::Range(0, count)].Get();
        }
        GameObject& object = GetScene()->Instantiate(*look, game.trash.Get());
        Character& member = *object.GetComponent<Character>();
        member.parentScript = this;
        object.GetNode().SetLocalPosition({0, 0, 0});
        member.TurnOffRagdoll();
        // GetPositionID looks only at members already in crowd, so each one has to be pushed
        // before the next asks, or both would get the same slot.
        member.positionID = GetPositionID();
        object.GetNode().LookAt({1, 0, 0});
        if (!crowd.empty()) member.ScaleUp();
        crowd.push_back(&member);
    }
}

// Tries each slot in order against the whole crowd. With slots 0, 1 and 3 held it returns 2, so a
// gap left by a lost member is filled before the formation grows outwards.
int Player::GetPositionID() const {
    const int slots = static_cast<int>(possiblePositions.size());
    for (int id = 0; id < slots; ++id) {
        const bool held = std::any_of(crowd.begin(), crowd.end(), [id](const Ref<Character>& c) {
            return c && c->positionID == id;
        });
        if (!held) return id;
    }
    return 0;
}

Vec3 Player::SlotPosition(int positionID) const {
    const int slots = static_cast<int>(possiblePositions.size());
    if (slots == 0) return {0, 0, 0};
    // The remainder of a negative number is negative or zero in C++, hence the added slots and
    // second remainder. With 7 slots, 9 becomes 2 and -1 becomes 6.
    const int wrapped = ((positionID % slots) + slots) % slots;
    return possiblePositions[static_cast<std::size_t>(wrapped)];
}

void Player::Move() {
    speedModifier = 1;
    // A speedBoostFever of 0.5 gives a factor of 1.5, not 0.5.
    if (feverOn) speedModifier = 1 + speedBoostFever;
    Node& centre = GetNode();
    centre.SetPosition(centre.Position() +
                       Vec3{1, 0, 0} * speed * Time::FixedDeltaTime() * speedModifier);
}

void Player::Run() {
    for (const Ref<Character>& member : crowd)
        if (member && member->anim) member->anim->SetBool("Running", true);
}

void Player::StopRun() {
    for (const Ref<Character>& member : crowd)
        if (member && member->anim) member->anim->SetBool("Running", false);
}

void Player::MoveCharacters() {
    const Vec3 centre = GetNode().Position();
    for (const Ref<Character>& member : crowd)
        if (member && member->rigid) member->rigid->SetPosition(centre + member->actualDecal);
}

void Player::RagdollsOff() {
    for (const Ref<Character>& member : crowd)
        if (member) member->TurnOffRagdoll();
}

void Player::FixedUpdate() {
    GameManager& game = *GameManager::instance;
    // Returning here also skips MoveCharacters, which would otherwise set every body back around
    // the centre on each step of the win sequence.
    if (game.winSequence) return;
    GameMenu* hud = HudMenu();
    if (hud && hud->GetGameObject().ActiveInScene() && activated) {
        const bool held = InputManager::instance && InputManager::instance->mainInputDown;
        if (held) {
            Move();
            // Repeated on every held step, so members added in mid-run take up the running
            // animation on the next one.
            Run();
        } else {
            StopRun();
        }
        if (designationContainer && game.cameraController && game.cameraController->cam)
            designationContainer->GetNode().LookAt(
                game.cameraController->cam->GetNode().Position());
        FeverStep(held);
    }
    // Outside the play check, so the bodies still follow their offsets before activation and after
    // DeActivate, while the centre stands still.
    MoveCharacters();
}

// A running fever drains whether or not the input is held; holding and releasing matter only
// between fevers.
void Player::FeverStep(bool held) {
    if (feverOn)
        FeverDiminished();
    else if (held)
        FeverChargeGain();
    else
        FeverChargeLoss();
}

void Player::Update() {
    if (!activated) return;
    closeTimer -= Time::DeltaTime();
    if (GameMenu* hud = HudMenu(); hud && hud->feverBar && hud->feverBarParent)
        hud->feverBarParent->GetGameObject().SetActive(hud->feverBar->FillAmount() > 0);
    if (feverFx) {
        const float slots = static_cast<float>(possiblePositions.size());
        const float members = static_cast<float>(crowd.size());
        // The crowd is capped by maxPeopleInCrowd, not by the slots found, so it can outnumber
        // them and the share is clamped. With 10 members on 40 slots and a maximum scale of 3,
        // fill is 0.25 and the scale 1.5.
        const float fill = slots > 0 ? Clamp01(members / slots) : (members > 0 ? 1.0f : 0.0f);
        feverFx->GetNode().SetLocalScale(Vec3{1, 1, 1} +
                                         (Vec3{maxScaleFeverFx} - Vec3{1, 1, 1}) * fill);
    }
}

// Charge and timer are single-precision sums of one physics step each: with 2 s to charge, 100
// steps of 0.01 fall just short of 1, so fever starts on the 101st step of holding.
void Player::FeverChargeGain() {
    feverCharge = feverCharge + (1 / timeToChargeFever) * Time::DeltaTime();
    // FeverStart resets the charge to 0, so the bar update below draws an empty bar on that step,
    // not a full one.
    if (feverCharge >= 1) FeverStart();
    UpdateFeverBar(feverCharge);
}

void Player::FeverChargeLoss() {
    // The drain is linear: with timeToLoseFever at 4, a half-full bar is empty after 2 seconds.
    // The floor at 0 keeps a long release from building up a debt that later holding would have to
    // repay.
    feverCharge = std::max(0.0f, feverCharge + (-1 / timeToLoseFever) * Time::DeltaTime());
    UpdateFeverBar(feverCharge);
}

void Player::FeverDiminished() {
    feverTimer = feverTimer - Time::DeltaTime();
    if (feverTimer <= 0) FeverEnd();
    // The same bar now shows the time left: 1 second of a 4 second fever draws it at 0.25.
    UpdateFeverBar(feverTimer / feverDuration);
}

void Player::FeverStart() {
    GameMenu* hud = HudMenu();
    feverOn = true;
    feverTimer = feverDuration;
    SetActive(feverFx, true);
    if (hud && hud->feverBar) hud->feverBar->SetFillAmount(0);
    feverCharge = 0;
    if (hud && hud->feverBarParent) hud->feverBarParent->GetGameObject().SetActive(false);
    if (hud) hud->ShowFeverText();
    feverCharge = 0;
    Haptic(HapticForce::Heavy);
}

void Player::FeverEnd() {
    feverOn = false;
    SetActive(feverFx, false);
    if (GameMenu* hud = HudMenu()) hud->HideFeverText();
}

void Player::UpdateFeverBar(float percent) {
    GameMenu* hud = HudMenu();
    if (!hud || !hud->feverBar) return;
    const PrefAndConst& tuning = *PrefAndConst::instance;
    hud->feverBar->SetFillAmount(percent);
    // Each half of the bar is stretched to a full blend: 0.25 is halfway from start to middle,
    // 0.75 halfway from middle to end. At 0.5 the second branch gives exactly the middle colour,
    // so there is no jump.
    if (percent < 0.5f)
        hud->feverBar->SetColor(
            Rgba::Lerp(tuning.feverColorStart, tuning.feverColorMiddle, 2 * percent));
    else
        hud->feverBar->SetColor(
            Rgba::Lerp(tuning.feverColorMiddle, tuning.feverColorEnd, (percent - 0.5f) * 2));
}

void Player::ReportClose() {
    if (closeTimer > 0) return;
    if (MenuManager* menus = MenuManager::instance.Get())
        menus->CreateFlyingText(GetNode().Position() + kCloseTextLift, "Close!");
    if (SoundManager* sounds = SoundManager::instance.Get()) sounds->Play(sounds->whoosh);
    closeTimer = closeDuration;
}

void Player::Percuted(Character& target) {
    Haptic(HapticForce::Medium);
    target.TurnOnRagdoll();
    // Must come before the empty check, which is how the loss of the last member is noticed.
    RemoveCharacterFromCrowd(target);
    if (crowd.empty()) {
        NoMoreLifes();
        GameManager::instance->cameraController->CameraGameOver(target);
    }
    closeTimer = closeDuration;
}

void Player::RemoveCharacterFromCrowd(Character& target) {
    std::vector<Ref<Character>> remaining;
    remaining.reserve(crowd.size());
    for (const Ref<Character>& member : crowd)
        if (member.Get() != &target) remaining.push_back(member);
    // This replaces the list's storage, so no loop over crowd may be running when a member is
    // removed. A target that is not in the list leaves its contents as they were.
    crowd = std::move(remaining);
    Haptic(HapticForce::Light);
}

void Player::NoMoreLifes() {
    GameManager::instance->GameLose();
    DeActivate();
}

void Player::DeActivate() {
    activated = false;
    StopRun();
    SetActive(designationContainer, false);
}

void Player::ReachOtherSide() {
    DeActivate();
}

void Player::Win() {
    for (const Ref<Character>& member : crowd)
        if (member && member->anim) member->anim->SetTrigger("Win");
}

}  // namespace scurry
