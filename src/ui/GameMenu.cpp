/*
 * Turns the player's position into progress on each update and shows it as the bar's fill and as
 * stars that pop once. Building the markers fills the list that the star update reads, so it must
 * run again for each new level; until its first run the bar fills without stars. A star's own
 * active flag is the record of whether it has popped. The banners run apart from this, on scale
 * tweens.
 */
#include "ui/GameMenu.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace scurry {

namespace {

/// Where the markers sit along the bar, in the bar's parent's units.
constexpr float kMarkersStart = -400;
// The range runs from −400 to 400: a checkpoint at 0.25 of the road sits at −400 + 800 × 0.25 =
// −200.
constexpr float kMarkersSpan = 800;

}  // namespace

void GameMenu::Fields(FieldVisitor& f) {
    MenuScript::Fields(f);
    f("progressionBar", progressionBar, Required);
    f("feverText", feverText, Required);
    f("perfectText", perfectText, Required);
    f("feverBar", feverBar, Required);
    f("feverBarParent", feverBarParent, Required);
}

void GameMenu::Update() {
    UpdateStars();
}

void GameMenu::UpdateStars() {
    const GameManager& game = *GameManager::instance;
    const float p =
        game.currentPlayer->GetNode().Position().x / game.currentLevel->currentRoadWidth;
    progressionBar->SetFillAmount(p);
    if (!checkPointDatas) return;
    const PrefAndConst& tuning = *PrefAndConst::instance;
    for (CheckPointData& data : *checkPointDatas) {
        GameObject& star = data.childImage->GetGameObject();
        // An active star has already popped, so falling back and passing the checkpoint again
        // neither hides it nor restarts its tween.
        if (p < data.imagePosition || star.ActiveSelf()) continue;
        Node& node = star.GetNode();
        Tweens::Scale(node, node.LocalScale() * tuning.starScaleValue, tuning.starsTween.duration)
            .SetEase(tuning.starsTween.ease)
            .SetLoops(tuning.starsTween.loopCount, LoopType::Yoyo);
        star.SetActive(true);
    }
}

void GameMenu::CheckPointProgressionInitialisation() {
    if (checkPointDatas)
        for (const CheckPointData& data : *checkPointDatas)
            if (data.parentImage) Destroy(data.parentImage->GetGameObject());

    const GameManager& game = *GameManager::instance;
    const Level& level = *game.currentLevel;
    Node* host = progressionBar->GetNode().Parent()->Parent();
    std::vector<CheckPointData> markers;
    for (std::size_t i = 0; i < level.allCheckpoints.size(); ++i) {
        GameObject& marker = GetScene()->Instantiate(*PrefAndConst::instance->checkPointUI, host);
        Image* star = marker.GetNode().Child(0)->GetGameObject().GetComponent<Image>();
        const float position =
            level.allCheckpoints[i]->GetNode().Position().x / level.currentRoadWidth;
        // The threshold is stored unclamped and only the placement is clamped: a checkpoint at
        // 1.05 sits at the bar's end, 400, yet its star waits for p to reach 1.05.
        markers.emplace_back(marker.GetComponent<Image>(), star, position);
        star->GetGameObject().SetActive(false);
        const float t = std::clamp(position, 0.0f, 1.0f);
        marker.GetComponent<RectTransform>()->SetAnchoredPosition(
            {kMarkersStart + kMarkersSpan * t, 0});
        // The last checkpoint keeps its entry in the list, but its marker is hidden, and its star
        // with it.
        if (i + 1 == level.allCheckpoints.size()) marker.SetActive(false);
    }
    checkPointDatas = std::move(markers);
}

void GameMenu::ShowPerfectText() {
    // Copied, not referenced, because the completion callback reads it after this call has
    // returned.
    const TweenSettings settings = PrefAndConst::instance->perfectTextTween;
    Ref<Text> banner = perfectText;
    banner->GetGameObject().SetActive(true);
    banner->GetNode().SetLocalScale({0, 0, 0});
    Tweens::Scale(banner->GetNode(), {1, 1, 1}, settings.duration)
        .SetEase(settings.ease)
        .OnComplete([banner, settings] {
            // The delay before shrinking is the time the banner stays at full size.
            Tweens::Scale(banner->GetNode(), {0, 0, 0}, settings.duration)
                .SetEase(settings.ease)
                .SetDelay(settings.delay)
                .OnComplete([banner] { banner->GetGameObject().SetActive(false); });
        });
}

void GameMenu::ShowFeverText() {
    const TweenSettings& settings = PrefAndConst::instance->feverTextTween;
    feverText->GetGameObject().SetActive(true);
    feverText->GetNode().SetLocalScale({0, 0, 0});
    Tweens::Scale(feverText->GetNode(), {1, 1, 1}, settings.duration)
        .SetEase(settings.ease)
        .SetDelay(settings.delay);
}

void GameMenu::HideFeverText() {
    const TweenSettings& settings = PrefAndConst::instance->feverTextTween;
    Ref<Text> banner = feverText;
    // Switching off waits for the shrink to end, or the banner would vanish at full size.
    Tweens::Scale(banner->GetNode(), {0, 0, 0}, settings.duration)
        .SetEase(settings.ease)
        .SetDelay(settings.delay)
        .OnComplete([banner] { banner->GetGameObject().SetActive(false); });
}

}  // namespace scurry
