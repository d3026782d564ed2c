/*
 * Publishes the shared settings through one static instance and prepares the table for weighted
 * pickup draws. Awake builds that table from allMultipliers, so the fields must be filled before
 * it and draws must come after it. The helpers keep no state of their own; GameManager uses them
 * to tell a press on the UI from one on the playfield and to place the hand pointer.
 */
#include "flow/PrefAndConst.h"

#include "level/LevelDataChecks.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"
#include "platform/input/InputService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SpriteNames.h"

namespace scurry {

void PrefAndConst::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("checkPointWidth", checkPointWidth);
    f("maxZ", maxZ);
    f("path", path);
    f("multiplier", multiplier);
    f("player", player, Required);
    f("skin", skin);
    f("flyingText", flyingText);
    f("trainWarner", trainWarner);
    f("checkPoint", checkPoint);
    f("checkPointUI", checkPointUI);
    f("protectionWall", protectionWall);
    f("checkPointGround", checkPointGround);
    f("hapticS", hapticS);
    f("starsTween", starsTween);
    f("starScaleValue", starScaleValue);
    f("multiplierDisapear", multiplierDisapear);
    f("characterAppearTween", characterAppearTween);
    f("flyingTextTween", flyingTextTween);
    f("perfectTextTween", perfectTextTween);
    f("feverTextTween", feverTextTween);
    f("warningTween", warningTween);
    f("PoleScaleTween", PoleScaleTween);
    f("checkPointTextUnvalidated", checkPointTextUnvalidated);
    f("feverColorStart", feverColorStart);
    f("feverColorMiddle", feverColorMiddle);
    f("feverColorEnd", feverColorEnd);
    f("deadCharacterMaterial", deadCharacterMaterial);
    f("allMultipliers", allMultipliers);
    f("delayBetweenMulti", delayBetweenMulti);
    f("multiSpeed", multiSpeed);
}

void PrefAndConst::Validate(CheckReport& report) const {
    // Adds up positive weights only, as SetMultiplierWeight gives the others no entry. Weights 3
    // and -5 therefore count as 3 and pass.
    int totalWeight = 0;
    for (const auto& kind : allMultipliers)
        if (kind && kind->weight > 0) totalWeight += kind->weight;
    if (totalWeight < 1)
        report.Error("allMultipliers",
                     "the pickup kinds' weights add up to less than 1: no pickup could be drawn");
    if (checkPointWidth <= 0)
        report.Error("checkPointWidth", "must be above 0: the ground strips are this wide");
    if (hapticS.size() != 2) report.Error("hapticS", "needs two sprites: haptics on, then off");
    for (const std::string& sprite : hapticS)
        if (!IsSpriteName(sprite)) report.Error("hapticS", "no sprite named \"" + sprite + "\"");
    CheckLevelTemplates(*this, report);
}

void PrefAndConst::Awake() {
    if (!ClaimSingleton(instance, *this)) return;
    SetMultiplierWeight();
}

bool PrefAndConst::IsPointerOverUIObject() const {
    EventSystem* events = EventSystem::Current();
    // Without an event system there is no UI to hit, so the press counts as one on the playfield.
    if (!events) return false;
    PointerEventData data;
    data.position = InputService::Current().GetPointer().position;
    std::vector<RaycastResult> results;
    events->RaycastAll(data, results);
    return !results.empty();
}

Vec3 PrefAndConst::IntersectPointOnPlane(Vec3 origin, Vec3 direction, Vec3 planePosition,
                                         Vec3 planeNormal) {
    float along = glm::dot(direction, planeNormal);
    if (along == 0) return origin;
    // From (0, 10, 0) along (0, -2, 0) to the ground, along is -2 and t is 10 / -2 = -5, which
    // gives the origin. A plane behind the start still yields a point, on the line extended
    // backwards.
    float t = glm::dot(origin - planePosition, planeNormal) / along;
    return origin - t * direction;
}

int PrefAndConst::randomIntExcept(int min, int max, int except) {
    // The range stops one short to leave room for the shift: with min 0 and max 5 the draw is 0 to
    // 3, so an excepted 3 becomes 4, still below max.
    int r = Random::Range(min, max - 1);
    return r == except ? r + 1 : r;
}

float PrefAndConst::ClampAngle(float angle, float min, float max) {
    // Near 0/360 the values are moved to a signed range so they compare in order. Clamping 300 to
    // [330, 30] becomes -60 against [-30, 30], which gives -30 and, turned back, 330.
    if (angle < 90 || angle > 270) {
        if (max > 180) max -= 360;
        if (min > 180) min -= 360;
        if (angle > 180) angle -= 360;
    }
    float r = angle < min ? min : (angle > max ? max : angle);
    if (r < 0) r += 360;
    return r;
}

void PrefAndConst::SetMultiplierWeight() {
    // Emptied first so that a second call does not double the entries. Weights 2, 0 and 3 give 0,
    // 0, 2, 2, 2; a missing kind adds nothing.
    multiplierWeight.clear();
    for (std::size_t i = 0; i < allMultipliers.size(); ++i) {
        int weight = allMultipliers[i] ? allMultipliers[i]->weight : 0;
        for (int n = 0; n < weight; ++n)
            multiplierWeight.push_back(static_cast<int>(i));
    }
}

}  // namespace scurry
