// Designer-described UI tweens and their launcher. A record says which UI node to animate, how,
// from where to where, what to do with the node's object before and after, and which records of
// the same element to kill first and to launch when it completes. The launcher keeps no state:
// everything travels in the record and the running tweens belong to the tweening library.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/SharedList.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MagicUIElementCategorie.h"

#include <span>
#include <string>
#include <vector>

namespace scurry {

class MagicUIElement;

class MagicDatas {
  public:
    MagicDatas() = delete;

    /// The property a record animates.
    enum class MagicType : int { None = 0, Move = 1, Rotate = 2, Fade = 3, Scale = 4 };

    /// What happens to the target's object at launch or at completion.
    enum class effect : int { None = 0, Active = 1, Delete = 2, Unactive = 3 };

    /// One UI tween as a designer describes it. Copied whole wherever it goes; a new record is
    /// all zero, empty or absent.
    struct TweenInfos {
        std::string Name;  ///< the designer's label; the launcher never reads it
        bool Unactive = false;
        bool LaunchAtStart = false;
        /// Run from the node's current position, rotation and scale; the alpha start still applies.
        bool noStartValues = false;
        bool killItselfAtStart = false;
        /// The element whose list holds this record; written by the element.
        Ref<MagicUIElement> Manager;
        /// The id of every tween made from this record; written by the element.
        std::string ID;
        MagicType type = MagicType::None;
        Ref<RectTransform> TargetRect;
        Vec3 moveStart{0, 0, 0};  ///< anchored position, canvas units; z is carried along
        Vec3 moveEnd{0, 0, 0};
        Vec3 rotationStart{0, 0, 0};  ///< world Euler angles, degrees
        Vec3 rotationEnd{0, 0, 0};
        RotateMode rotationType = RotateMode::Shortest;
        Ref<Image> targetImage;
        Ref<Text> TargetText;
        Ref<Text> TargetTextMesh;
        float FadeStart = 0;  ///< alpha given to every set graphic at each launch
        float FadeEnd = 0;
        Vec3 scaleStart{0, 0, 0};
        Vec3 scaleEnd{0, 0, 0};
        float duration = 0;    ///< seconds
        float startDelay = 0;  ///< seconds
        Ease easeType = Ease::Default;
        /// Plays of the tween: 0 and 1 play once, −1 or lower repeat forever.
        int loopNumber = 0;
        LoopType loopType = LoopType::Restart;
        /// Launched when a tween of this record completes, paired by position with the indices.
        /// Like the other three lists, shared by the copies of the record: a tween running with
        /// a copy sees an element changed in the element's own record.
        SharedList<MagicUIElementCategorie> launchCategorieTarget;
        SharedList<int> launchCategorieID;
        /// Killed, completing them, before this record starts.
        SharedList<MagicUIElementCategorie> killCategorieTarget;
        SharedList<int> killCategorieID;
        effect endEffect = effect::None;
        effect startEffect = effect::None;
        /// False: the tween runs in real time and keeps going while the game is paused.
        bool useTimescale = false;

        void Fields(FieldVisitor& f);
    };

    /// Kills, start effect, start values, then the tween the record's type asks for; nothing at
    /// all for an `Unactive` record.
    static void LaunchMagicTween(TweenInfos infos);
    static void MagicDoMove(TweenInfos infos);
    static void MagicDoRotate(TweenInfos infos);
    /// One tween per graphic that is set, all with the record's id.
    static void MagicDoFade(TweenInfos infos);
    static void MagicDoScale(TweenInfos infos);
    /// What a completed tween of the record does: its end effect, then its launch list.
    static void CheckEndTween(TweenInfos infos);
    static void CheckEffect(effect what, GameObject& object);

  private:
    static void SetStartValues(const TweenInfos& infos);
    /// Every graphic of the record that is set, in field order.
    static std::vector<Graphic*> Graphics(const TweenInfos& infos);
};

std::span<const EnumEntry> EnumEntries(MagicDatas::MagicType);
std::span<const EnumEntry> EnumEntries(MagicDatas::effect);

}  // namespace scurry
