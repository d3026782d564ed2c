/*
 * Turns a tween record into running tweens and chains records together. A launch takes its own
 * copy of the record, passes it to the function for its type, and that function sets the start
 * state, creates the tween and gives it the shared settings. Those include a completion callback,
 * which applies the end effect and asks the owning element to launch the next records, so a chain
 * goes round through the element. Killing other records also goes through the element, which is
 * why a record that chains needs its `Manager`.
 */
#include "ui/MagicDatas.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "ui/MagicUIElement.h"

namespace scurry {

namespace {

/// The settings every tween of a record shares.
void Configure(TweenHandle tween, const MagicDatas::TweenInfos& infos) {
    // The callback keeps its own copy of the record, because the launch that supplied it has
    // returned by the time the tween completes. A tween that repeats forever does not reach its
    // end by itself, so its launch list waits.
    tween.SetEase(infos.easeType)
        .SetDelay(infos.startDelay)
        .SetLoops(infos.loopNumber, infos.loopType)
        .SetId(infos.ID)
        .SetIgnoreTimeScale(!infos.useTimescale)
        .OnComplete([infos] { MagicDatas::CheckEndTween(infos); });
}

/// The owning element, or null with a warning: a record without one cannot chain.
MagicUIElement* ManagerOf(const MagicDatas::TweenInfos& infos) {
    // Callers ask only when a list has entries, so a record that chains nothing causes no warning;
    // on null they skip the list.
    if (!infos.Manager)
        Log::Warning("tween record '" + infos.Name +
                     "' names records to kill or launch but belongs to no element");
    return infos.Manager.Get();
}

}  // namespace

std::span<const EnumEntry> EnumEntries(MagicDatas::MagicType) {
    // The numbers must match the enum's values. Static storage keeps the returned span valid after
    // the call.
    static constexpr EnumEntry entries[] = {
        {"None", 0}, {"Move", 1}, {"Rotate", 2}, {"Fade", 3}, {"Scale", 4}};
    return entries;
}

std::span<const EnumEntry> EnumEntries(MagicDatas::effect) {
    static constexpr EnumEntry entries[] = {
        {"None", 0}, {"Active", 1}, {"Delete", 2}, {"Unactive", 3}};
    return entries;
}

void MagicDatas::TweenInfos::Fields(FieldVisitor& f) {
    f("Name", Name);
    f("Unactive", Unactive);
    f("LaunchAtStart", LaunchAtStart);
    f("noStartValues", noStartValues);
    f("killItselfAtStart", killItselfAtStart);
    f("Manager", Manager);
    f("ID", ID);
    f("type", type);
    f("TargetRect", TargetRect);
    f("moveStart", moveStart);
    f("moveEnd", moveEnd);
    f("rotationStart", rotationStart);
    f("rotationEnd", rotationEnd);
    f("rotationType", rotationType);
    f("targetImage", targetImage);
    f("TargetText", TargetText);
    f("TargetTextMesh", TargetTextMesh);
    f("FadeStart", FadeStart);
    f("FadeEnd", FadeEnd);
    f("scaleStart", scaleStart);
    f("scaleEnd", scaleEnd);
    f("duration", duration);
    f("startDelay", startDelay);
    f("easeType", easeType);
    f("loopNumber", loopNumber);
    f("loopType", loopType);
    f("launchCategorieTarget", launchCategorieTarget);
    f("launchCategorieID", launchCategorieID);
    f("killCategorieTarget", killCategorieTarget);
    f("killCategorieID", killCategorieID);
    f("endEffect", endEffect);
    f("startEffect", startEffect);
    f("useTimescale", useTimescale);
}

void MagicDatas::LaunchMagicTween(TweenInfos infos) {
    if (infos.Unactive) return;
    // Kills come before the start effect and start values, so that whatever an ending tween does
    // to the same node is overridden by this record. The lists are read in pairs, so there must be
    // an index for each target: entry 1 of one goes with entry 1 of the other.
    if (!infos.killCategorieTarget.empty())
        if (MagicUIElement* manager = ManagerOf(infos))
            for (std::size_t i = 0; i < infos.killCategorieTarget.size(); ++i)
                manager->KillSpecificTween(infos.killCategorieTarget[i], infos.killCategorieID[i]);
    // A record with a start effect must have its `TargetRect` set.
    if (infos.startEffect != effect::None)
        CheckEffect(infos.startEffect, infos.TargetRect->GetGameObject());
    switch (infos.type) {
        case MagicType::Move:
            MagicDoMove(std::move(infos));
            break;
        case MagicType::Rotate:
            MagicDoRotate(std::move(infos));
            break;
        case MagicType::Fade:
            MagicDoFade(std::move(infos));
            break;
        case MagicType::Scale:
            MagicDoScale(std::move(infos));
            break;
        // The kills and the start effect have still happened, but with no tween there is no
        // completion, hence no end effect and no launches.
        case MagicType::None:
            break;
    }
}

// Sets the whole pose whatever the record's type, so fields the type does not animate matter too:
// a Fade record that leaves `scaleStart` at 0 scales its node to nothing unless `noStartValues` is
// set.
void MagicDatas::SetStartValues(const TweenInfos& infos) {
    if (infos.noStartValues) return;
    RectTransform& rect = *infos.TargetRect;
    rect.SetAnchoredPosition({infos.moveStart.x, infos.moveStart.y});
    rect.GetNode().SetEulerAngles(infos.rotationStart);
    // This also turns the object back on after a start effect of Unactive, which therefore lasts
    // only with `noStartValues`.
    if (!rect.GetGameObject().ActiveInScene()) rect.GetGameObject().SetActive(true);
    rect.GetNode().SetLocalScale(infos.scaleStart);
}

std::vector<Graphic*> MagicDatas::Graphics(const TweenInfos& infos) {
    // Unset graphics add no entry, so the loops over the result need no null checks.
    std::vector<Graphic*> graphics;
    if (infos.targetImage) graphics.push_back(infos.targetImage.Get());
    if (infos.TargetText) graphics.push_back(infos.TargetText.Get());
    if (infos.TargetTextMesh) graphics.push_back(infos.TargetTextMesh.Get());
    return graphics;
}

void MagicDatas::MagicDoMove(TweenInfos infos) {
    SetStartValues(infos);
    // A move does not animate alpha, so `FadeStart` is the alpha the graphics keep: left at 0,
    // they move unseen. Rotate and Scale work the same way.
    for (Graphic* graphic : Graphics(infos))
        graphic->SetAlpha(infos.FadeStart);
    RectTransform* rect = infos.TargetRect.Get();
    Configure(Tweens::To<Vec2>(
                  *rect, [rect] { return rect->AnchoredPosition(); },
                  [rect](Vec2 value) { rect->SetAnchoredPosition(value); },
                  Vec2{infos.moveEnd.x, infos.moveEnd.y}, infos.duration),
              infos);
}

void MagicDatas::MagicDoRotate(TweenInfos infos) {
    SetStartValues(infos);
    for (Graphic* graphic : Graphics(infos))
        graphic->SetAlpha(infos.FadeStart);
    Configure(Tweens::Rotate(infos.TargetRect->GetNode(), infos.rotationEnd, infos.duration,
                             infos.rotationType),
              infos);
}

void MagicDatas::MagicDoFade(TweenInfos infos) {
    SetStartValues(infos);
    // Each graphic's tween gets its own completion callback: with an image and a text set, the end
    // effect and the launch list run twice. With no graphic set there is no tween and neither
    // runs.
    for (Graphic* graphic : Graphics(infos)) {
        graphic->SetAlpha(infos.FadeStart);
        Configure(Tweens::Fade(
                      *graphic, [graphic] { return graphic->Color(); },
                      [graphic](Rgba colour) { graphic->SetColor(colour); }, infos.FadeEnd,
                      infos.duration),
                  infos);
    }
}

void MagicDatas::MagicDoScale(TweenInfos infos) {
    SetStartValues(infos);
    for (Graphic* graphic : Graphics(infos))
        graphic->SetAlpha(infos.FadeStart);
    Configure(Tweens::Scale(infos.TargetRect->GetNode(), infos.scaleEnd, infos.duration), infos);
}

void MagicDatas::CheckEndTween(TweenInfos infos) {
    // The target is checked again because its node may have been destroyed while the tween ran.
    // The effect comes before the launches, so a launched record can turn the object back on after
    // Unactive.
    if (infos.endEffect != effect::None && infos.TargetRect)
        CheckEffect(infos.endEffect, infos.TargetRect->GetGameObject());
    if (infos.launchCategorieTarget.empty()) return;
    if (MagicUIElement* manager = ManagerOf(infos))
        for (std::size_t i = 0; i < infos.launchCategorieTarget.size(); ++i)
            manager->LaunchSpecificTween(infos.launchCategorieTarget[i],
                                         infos.launchCategorieID[i]);
}

void MagicDatas::CheckEffect(effect what, GameObject& object) {
    switch (what) {
        case effect::Active:
            object.SetActive(true);
            break;
        case effect::Unactive:
            object.SetActive(false);
            break;
        case effect::Delete:
            Destroy(object);
            break;
        case effect::None:
            break;
    }
}

}  // namespace scurry
