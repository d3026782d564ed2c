/*
 * Keeps the four tween lists of a UI element playable and in line with its layout. Work is
 * addressed by category and position: TweensOf picks the list, TweenId turns the pair into a
 * string, and kills hand that string to the tween library. The order is Awake, which fixes the ID,
 * then the first OnEnable, which stamps ids into the records before it launches those marked for
 * it. The edit-time half rewrites the records' stored values from the target's pose, and Validate
 * reports records that would fail when played.
 */
#include "ui/MagicUIElement.h"

#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

#include <array>

namespace scurry {

namespace {

constexpr std::array kCategories = {MagicUIElementCategorie::Show, MagicUIElementCategorie::Hide,
                                    MagicUIElementCategorie::Idle, MagicUIElementCategorie::Event};

/// Squared distance under which two anchored positions count as the same.
constexpr float kSamePosition = 1e-10f;

// The limit is a distance of 1e-5: a gap of 0.001 squares to 1e-6 and differs, while one of
// 0.000001 squares to 1e-12 and does not.
bool Differ(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z >= kSamePosition;
}

// The z is fixed at 0, so CheckTweenValues sees a record whose anchor value has another z as out
// of line and shifts it back to 0.
Vec3 AnchoredPoint(const RectTransform& rect) {
    const Vec2 anchored = rect.AnchoredPosition();
    return {anchored.x, anchored.y, 0};
}

/// The alpha of the last graphic of the record that is set, or `fallback` with none.
float CapturedAlpha(const MagicDatas::TweenInfos& infos, float fallback) {
    float alpha = fallback;
    if (infos.targetImage) alpha = infos.targetImage->Alpha();
    if (infos.TargetText) alpha = infos.TargetText->Alpha();
    if (infos.TargetTextMesh) alpha = infos.TargetTextMesh->Alpha();
    return alpha;
}

// The names must match the keys in Fields, since reports point at a field by them. Show and
// undeclared numbers share the last return, as in ListOf.
std::string_view ListFieldName(MagicUIElementCategorie categorie) {
    switch (categorie) {
        case MagicUIElementCategorie::Hide:
            return "hideTweens";
        case MagicUIElementCategorie::Idle:
            return "idleTweens";
        case MagicUIElementCategorie::Event:
            return "eventTweens";
        case MagicUIElementCategorie::Show:
            break;
    }
    return "showTweens";
}

/// The list `cat` selects, for a const element or not.
template <class Element>
auto& ListOf(Element& element, MagicUIElementCategorie cat) {
    // Show breaks out instead of returning, so that it and a number outside the enumeration both
    // end at the show list.
    switch (cat) {
        case MagicUIElementCategorie::Event:
            return element.eventTweens;
        case MagicUIElementCategorie::Idle:
            return element.idleTweens;
        case MagicUIElementCategorie::Hide:
            return element.hideTweens;
        case MagicUIElementCategorie::Show:
            break;
    }
    return element.showTweens;
}

}  // namespace

void MagicUIElement::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("ID", ID);
    f("AutomaticChangeTween", AutomaticChangeTween);
    f("DebugActivated", DebugActivated);
    // These four keys are also spelled out in ListFieldName and in the pointers that the
    // re-anchoring tool builds, so a rename here has to be made there too.
    f("showTweens", showTweens);
    f("hideTweens", hideTweens);
    f("idleTweens", idleTweens);
    f("eventTweens", eventTweens);
    f("CategorieTarget", CategorieTarget);
    f("targetTweenId", targetTweenId);
}

void MagicUIElement::Awake() {
    // Replaces whatever ID the fields were loaded with. It has to happen before Initialisation,
    // which builds the tween ids from it.
    ID = GetInstanceID();
}

void MagicUIElement::OnEnable() {
    // Runs on the first enable alone, so records added to a list after that are not stamped by a
    // later enable.
    if (!isInit) Initialisation();
    for (Categorie cat : kCategories) {
        std::vector<TweenInfos>& list = TweensOf(cat);
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The kill comes first because both steps go by the same record: in the reverse order
            // it would end the tween just launched.
            if (list[i].killItselfAtStart) KillSpecificTween(cat, static_cast<int>(i));
            if (list[i].LaunchAtStart) LaunchSpecificTween(cat, static_cast<int>(i));
        }
    }
}

void MagicUIElement::OnDestroy() {
    for (Categorie cat : kCategories)
        KillAllTweensInCat(cat);
}

void MagicUIElement::Initialisation() {
    for (Categorie cat : kCategories) {
        std::vector<TweenInfos>& list = TweensOf(cat);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].Manager = this;
            // KillSpecificTween rebuilds this string from the position, so records that are
            // reordered or erased later no longer match the id they were stamped with.
            list[i].ID = TweenId(cat, static_cast<int>(i));
        }
    }
    isInit = true;
}

std::vector<MagicUIElement::TweenInfos>& MagicUIElement::TweensOf(Categorie cat) {
    return ListOf(*this, cat);
}

const std::vector<MagicUIElement::TweenInfos>& MagicUIElement::TweensOf(Categorie cat) const {
    return ListOf(*this, cat);
}

// For ID 12, the Event record at position 3 gets Event_12_3. The underscores keep the numbers
// apart: 1 and 12 give _1_12, 11 and 2 give _11_2.
std::string MagicUIElement::TweenId(Categorie cat, int index) const {
    return CategorieName(cat) + "_" + std::to_string(ID) + "_" + std::to_string(index);
}

void MagicUIElement::LaunchSpecificTween(Categorie cat, int id) {
    const std::vector<TweenInfos>& list = TweensOf(cat);
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) {
        Log::Error(GetGameObject().name + ": no " + CategorieName(cat) +
                   " tween record at position " + std::to_string(id) + " to launch");
        return;
    }
    MagicDatas::LaunchMagicTween(list[static_cast<std::size_t>(id)]);
}

// There is no range check because the position just becomes text: one outside the list yields an
// id that no record was stamped with.
void MagicUIElement::KillSpecificTween(Categorie cat, int id) {
    Tweens::Kill(TweenId(cat, id), true);
}

void MagicUIElement::KillAllTweensInCat(Categorie cat) {
    const std::size_t count = TweensOf(cat).size();
    for (std::size_t i = 0; i < count; ++i)
        KillSpecificTween(cat, static_cast<int>(i));
}

void MagicUIElement::ReplayAll(Categorie cat) {
    // The whole category is completed before the first launch. Pairing kill and launch per record
    // would let the completion of a later record overwrite what an earlier one had just begun on
    // the same target. Records are launched here whether or not they are marked LaunchAtStart.
    KillAllTweensInCat(cat);
    for (const TweenInfos& infos : TweensOf(cat))
        MagicDatas::LaunchMagicTween(infos);
}

void MagicUIElement::ShowAll() {
    ReplayAll(Categorie::Show);
}
void MagicUIElement::HideAll() {
    ReplayAll(Categorie::Hide);
}
void MagicUIElement::IdleAll() {
    ReplayAll(Categorie::Idle);
}
void MagicUIElement::EventAll() {
    ReplayAll(Categorie::Event);
}

void MagicUIElement::OnEdited() {
    if (!AutomaticChangeTween) return;
    CheckTweenValues(showTweens, false);
    CheckTweenValues(hideTweens, true);
    CheckTweenValues(idleTweens, true);
    CheckTweenValues(eventTweens, true);
}

void MagicUIElement::CheckTweenValues(std::vector<TweenInfos>& list, bool start) {
    for (TweenInfos& infos : list) {
        const Vec3 p = AnchoredPoint(*infos.TargetRect);
        const Vec3 anchor = start ? infos.moveStart : infos.moveEnd;
        // Skipping near-equal positions leaves the stored values untouched, and ReanchorTweens
        // compares values before and after to decide which records to list.
        if (!Differ(anchor, p)) continue;
        if (!start) Log::Debug("!");
        // One offset for both ends keeps the direction and length of the travel. With `start`
        // false, moveStart (0, -200, 0), moveEnd (0, 0, 0) and the target at (50, 10), the offset
        // is (50, 10, 0) and the record becomes (50, -190, 0) to (50, 10, 0).
        const Vec3 d = p - anchor;
        infos.moveStart += d;
        infos.moveEnd += d;
    }
}

void MagicUIElement::SetTweenData(bool start) {
    // TweensOf would map an undeclared number to the show list, so without this check a bad
    // CategorieTarget would overwrite a show record.
    if (static_cast<int>(CategorieTarget) < 0 || static_cast<int>(CategorieTarget) > 3) return;
    std::vector<TweenInfos>& list = TweensOf(CategorieTarget);
    if (start) {
        TweenSetDataStart(list);
    } else {
        TweenSetDataEnd(list);
    }
}

// The pointer leads into the vector itself, so writes through it change the stored record; it is
// valid until the list is resized.
MagicUIElement::TweenInfos* MagicUIElement::CaptureTarget(std::vector<TweenInfos>& list) {
    if (targetTweenId < 0 || static_cast<std::size_t>(targetTweenId) >= list.size()) {
        Log::Error(GetGameObject().name + ": no tween record at position " +
                   std::to_string(targetTweenId) + " to capture into");
        return nullptr;
    }
    TweenInfos& infos = list[static_cast<std::size_t>(targetTweenId)];
    if (!infos.TargetRect) {
        Log::Error(GetGameObject().name + ": tween record " +
                   recordTitle.Title(infos, static_cast<std::size_t>(targetTweenId)) +
                   " has no TargetRect to capture");
        return nullptr;
    }
    return &infos;
}

void MagicUIElement::TweenSetDataStart(std::vector<TweenInfos>& list) {
    TweenInfos* infos = CaptureTarget(list);
    if (!infos) return;
    const RectTransform& rect = *infos->TargetRect;
    infos->moveStart = AnchoredPoint(rect);
    infos->rotationStart = rect.GetNode().EulerAngles();
    infos->scaleStart = rect.GetNode().LocalScale();
    // The present value serves as the fallback, so a record without a graphic keeps its FadeStart.
    infos->FadeStart = CapturedAlpha(*infos, infos->FadeStart);
}

void MagicUIElement::TweenSetDataEnd(std::vector<TweenInfos>& list) {
    TweenInfos* infos = CaptureTarget(list);
    if (!infos) return;
    const RectTransform& rect = *infos->TargetRect;
    infos->moveEnd = AnchoredPoint(rect);
    infos->rotationEnd = rect.GetNode().EulerAngles();
    infos->scaleEnd = rect.GetNode().LocalScale();
    infos->FadeEnd = CapturedAlpha(*infos, infos->FadeEnd);
}

void MagicUIElement::Validate(CheckReport& report) const {
    for (Categorie cat : kCategories) {
        const std::vector<TweenInfos>& list = TweensOf(cat);
        const std::string_view field = ListFieldName(cat);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TweenInfos& infos = list[i];
            const std::string title = recordTitle.Title(infos, i) + ": ";
            const bool moves = infos.type == MagicDatas::MagicType::Move ||
                               infos.type == MagicDatas::MagicType::Rotate ||
                               infos.type == MagicDatas::MagicType::Scale ||
                               (infos.type == MagicDatas::MagicType::Fade && !infos.noStartValues);
            const bool effects = infos.startEffect != MagicDatas::effect::None ||
                                 infos.endEffect != MagicDatas::effect::None;
            // AutomaticChangeTween counts here because OnEdited then reads the target of each
            // record, whatever its type.
            if (!infos.TargetRect && (moves || effects || AutomaticChangeTween))
                report.Error(field, title + "needs a TargetRect");
            // A launch past the end of a list fails; a kill there merely finds no tween, so it
            // is only worth a warning.
            auto checkPairs = [&](const SharedList<Categorie>& targets,
                                  const SharedList<int>& indices, const char* what,
                                  bool pastTheEndFails) {
                // Category k is paired with index k, so a shorter index list would be read past
                // its end below; surplus indices are ignored.
                if (indices.size() < targets.size()) {
                    report.Error(field, title + what + " has fewer indices than categories");
                    return;
                }
                for (std::size_t k = 0; k < targets.size(); ++k) {
                    const std::size_t size = TweensOf(targets[k]).size();
                    // With three records in the named list, index 2 passes and 3 is reported.
                    if (indices[k] >= 0 && static_cast<std::size_t>(indices[k]) < size) continue;
                    const std::string message =
                        title + what + " names " + CategorieName(targets[k]) + " " +
                        std::to_string(indices[k]) + ", past the end of that list";
                    if (pastTheEndFails) {
                        report.Error(field, message);
                    } else {
                        report.Warning(field, message + ": it kills nothing");
                    }
                }
            };
            checkPairs(infos.launchCategorieTarget, infos.launchCategorieID, "its launch list",
                       true);
            checkPairs(infos.killCategorieTarget, infos.killCategorieID, "its kill list", false);
        }
    }
}

}  // namespace scurry
