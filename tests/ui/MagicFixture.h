// A canvas with one animated element whose records target a panel with an image and a text
// label. The element is built disabled, so a test fills its lists (and may set its ID) before
// the first enable runs its initialisation.
#pragma once

#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "ui/MagicUIElement.h"

#include <string>

namespace scurry {

class MagicFixture : public UiFixture {
  protected:
    using Categorie = MagicUIElement::Categorie;
    using TweenInfos = MagicDatas::TweenInfos;
    using MagicType = MagicDatas::MagicType;
    using effect = MagicDatas::effect;

    RectTransform& panel = MakeRect("Panel", {0, 0}, {400, 200});
    Image& image = panel.GetGameObject().AddComponent<Image>();
    RectTransform& labelRect = MakeRect("Label", {0, 0}, {400, 100}, &panel.GetNode());
    Text& label = labelRect.GetGameObject().AddComponent<Text>();
    MagicUIElement& element = MakeElement("Element");

    MagicUIElement& MakeElement(const std::string& name) {
        GameObject& object = scene.CreateObject(name, &canvasObject.GetNode());
        ConstructionScope building(scene);
        auto& made = object.AddComponent<MagicUIElement>();
        made.SetEnabled(false);
        return made;
    }

    /// A linear record on the panel, played in scaled time once, from and to where the panel
    /// stands at full size and full alpha; each test changes what it checks.
    TweenInfos Record(MagicType type, float duration = 1) {
        TweenInfos infos;
        infos.type = type;
        infos.TargetRect = &panel;
        infos.scaleStart = {1, 1, 1};
        infos.scaleEnd = {1, 1, 1};
        infos.FadeStart = 1;
        infos.FadeEnd = 1;
        infos.duration = duration;
        infos.easeType = Ease::Linear;
        infos.useTimescale = true;
        return infos;
    }

    /// Seconds of frames of 1/60 s.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    Vec2 PanelAt() const { return panel.AnchoredPosition(); }
    /// Ends the tweens with `id` (no callbacks) and says how many were running.
    int EndTweens(const std::string& id) { return Tweens::Kill(id); }
};

}  // namespace scurry
