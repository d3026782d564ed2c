// The scene's registry of designer-tuned values and templates shared by several systems, with a
// few geometry and random helpers.
#pragma once

#include "common/TweenSettings.h"
#include "flow/BigNumberToString.h"
#include "level/MultiplierData.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/data/MaterialAsset.h"

#include <string>
#include <vector>

namespace scurry {

class PrefAndConst final : public Behaviour {
    SCURRY_COMPONENT(PrefAndConst)

  public:
    static inline Ref<PrefAndConst> instance;

    float checkPointWidth = 0;
    float maxZ = 0;
    Ref<Template> path;
    Ref<Template> multiplier;
    Ref<Template> player;
    Ref<Template> skin;
    Ref<Template> flyingText;
    Ref<Template> trainWarner;
    Ref<Template> checkPoint;
    Ref<Template> checkPointUI;
    Ref<Template> protectionWall;
    Ref<Template> checkPointGround;
    /// Sprite names of the haptics button: [0] haptics on, [1] off.
    std::vector<std::string> hapticS;
    TweenSettings starsTween;
    float starScaleValue = 0;
    TweenSettings multiplierDisapear;
    TweenSettings characterAppearTween;
    TweenSettings flyingTextTween;
    TweenSettings perfectTextTween;
    TweenSettings feverTextTween;
    TweenSettings warningTween;
    TweenSettings PoleScaleTween;
    Rgba checkPointTextUnvalidated;
    Rgba feverColorStart;
    Rgba feverColorMiddle;
    Rgba feverColorEnd;
    Ref<MaterialAsset> deadCharacterMaterial;
    std::vector<Ref<MultiplierData>> allMultipliers;
    float delayBetweenMulti = 0;
    float multiSpeed = 0;
    /// Kind indices, each `weight` times: a uniform draw from it picks a kind by weight.
    std::vector<int> multiplierWeight;

    void Fields(FieldVisitor& f) override;
    /// Pickups need a kind that can come up, the ground strips a width, the haptics button its
    /// two icons.
    void Validate(CheckReport& report) const;
    void Awake() override;

    /// Whether a UI raycast target lies under the engine's pointer position.
    bool IsPointerOverUIObject() const;
    /// Where the ray from `origin` along `direction` meets the plane; `direction` need not be
    /// unit length. A ray parallel to the plane gives `origin`.
    static Vec3 IntersectPointOnPlane(Vec3 origin, Vec3 direction, Vec3 planePosition,
                                      Vec3 planeNormal);
    /// A draw from [min, max − 1) that is never `except`: a draw of `except` gives except + 1.
    static int randomIntExcept(int min, int max, int except);
    /// Clamps an angle in degrees (as Euler angles read, 0 to 360) to [min, max] across 0/360.
    static float ClampAngle(float angle, float min, float max);
    static std::string BigNumberToString(float number) { return scurry::BigNumberToString(number); }
    void SetMultiplierWeight();
};

/// Kept for the designers' tools; holds nothing.
class Constants {};

}  // namespace scurry
