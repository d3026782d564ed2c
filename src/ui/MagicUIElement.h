// A UI object animated by tween records in four lists: show, hide, idle and event. Every record
// gets a tween id unique to the element, its category and its position; the records marked to
// launch at start play every time the element is enabled. At edit time the element keeps its
// records' move values in line with where the object sits and can capture the object's pose into
// a record.
#pragma once

#include "platform/core/ComponentRegistry.h"
#include "ui/ArrayElementTitleAttribute.h"
#include "ui/MagicDatas.h"
#include "ui/MagicUIElementCategorie.h"

#include <string>
#include <vector>

namespace scurry {

class MagicUIElement final : public Behaviour {
    SCURRY_COMPONENT(MagicUIElement)

  public:
    using Categorie = MagicUIElementCategorie;
    using TweenInfos = MagicDatas::TweenInfos;

    /// The element's number inside its tween ids: this component's instance number.
    int ID = 0;
    /// Every edit re-anchors the move values of all records (see OnEdited).
    bool AutomaticChangeTween = false;
    /// Read by nothing; kept for the designers.
    bool DebugActivated = false;
    std::vector<TweenInfos> showTweens;
    std::vector<TweenInfos> hideTweens;
    std::vector<TweenInfos> idleTweens;
    std::vector<TweenInfos> eventTweens;
    /// The list and the position in it that SetTweenData captures into.
    Categorie CategorieTarget = Categorie::Show;
    int targetTweenId = 0;

    /// How the data tools title the entries of the four lists.
    static inline const ArrayElementTitleAttribute recordTitle{"Name"};

    void Fields(FieldVisitor& f) override;
    /// Records that the launcher cannot play: a missing target, kill or launch lists with fewer
    /// indices than categories, a launch past the end of a list. A kill past the end of a list
    /// kills nothing and is only a warning.
    void Validate(CheckReport& report) const;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Plays the record at `id` of the list of `cat`; a position outside the list launches
    /// nothing and is reported.
    void LaunchSpecificTween(Categorie cat, int id);
    /// Kills every running tween of the record at `id` of `cat`, completing each first. An id
    /// with no running tween kills nothing.
    void KillSpecificTween(Categorie cat, int id);

    /// Completes the category's running tweens, then launches every record of it again.
    void ShowAll();
    void HideAll();
    void IdleAll();
    void EventAll();

    /// The list a category selects: `Event`, `Idle` and `Hide` their own, anything else show.
    std::vector<TweenInfos>& TweensOf(Categorie cat);
    const std::vector<TweenInfos>& TweensOf(Categorie cat) const;
    /// The id of the tweens of the record at `index` of `cat`, such as Idle_-40_0.
    std::string TweenId(Categorie cat, int index) const;

    // Edit-time tools. There is no editor: designers run them through `scurry --reanchor-tweens`.

    /// What an edit of the element does: with AutomaticChangeTween, re-anchors the show list to
    /// end where the object sits and the other lists to start there.
    void OnEdited();
    /// Moves each record's move start and end together so that its start (`start` true) or its
    /// end (`start` false, which also logs "!") lies on the target's anchored position. Records
    /// already in line are left untouched.
    void CheckTweenValues(std::vector<TweenInfos>& list, bool start);
    /// Captures the pose of the target of record `targetTweenId` of the list `CategorieTarget`
    /// into its start values (`start` true) or its end values.
    void SetTweenData(bool start);
    void TweenSetDataStart(std::vector<TweenInfos>& list);
    void TweenSetDataEnd(std::vector<TweenInfos>& list);

  private:
    void Initialisation();
    void KillAllTweensInCat(Categorie cat);
    void ReplayAll(Categorie cat);
    /// The record SetTweenData works on, or null (reported) when `targetTweenId` is outside
    /// the list or the record has no target.
    TweenInfos* CaptureTarget(std::vector<TweenInfos>& list);

    bool isInit = false;
};

}  // namespace scurry
