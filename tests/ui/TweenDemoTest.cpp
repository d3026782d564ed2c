/*
 * Loads the TweenDemo scene afresh for each test, then steps time and asks the tween system which
 * card animations are running. One test covers the opening animation, the other the buttons that
 * replay the categories.
 */
#include "support/GameFixture.h"

#include "platform/tween/Tweens.h"
#include "ui/MagicUIElement.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class TweenDemoTest : public test::GameFixture {
  protected:
    TweenDemoTest() {
        // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded and
        // execution continues.
        EXPECT_TRUE(game.Load(world, SCURRY_DATA_DIR));
        world.LoadScene("TweenDemo");
        Frames(1);
    }
    MagicUIElement& Card() { return *Find("Canvas/Card").GetComponent<MagicUIElement>(); }
    bool Playing(MagicUIElement::Categorie cat, int index) {
        return Tweens::IsTweening(Card().TweenId(cat, index));
    }
};

TEST_F(TweenDemoTest, TheCardShowsItselfWhenTheSceneOpens) {
    using Categorie = MagicUIElement::Categorie;
    // These checks must precede the wait, while the card is still below its resting place.
    EXPECT_TRUE(Playing(Categorie::Show, 0));
    const float startY = Find("Canvas/Card").GetComponent<RectTransform>()->AnchoredPosition().y;
    EXPECT_LT(startY, 0) << "it slides up from below";
    Seconds(1.5f);
    EXPECT_EQ(Find("Canvas/Card").GetComponent<RectTransform>()->AnchoredPosition(), Vec2(0, 150));
    EXPECT_NEAR(Find("Canvas/Card/Star").GetNode().EulerAngles().z, 0, 1e-3f);
}

TEST_F(TweenDemoTest, TheThreeButtonsPlayShowHideAndIdleAndNoneTheEvents) {
    using Categorie = MagicUIElement::Categorie;
    // Lets the opening show play out first, so it cannot be mistaken for a button's effect.
    Seconds(1.5f);
    struct Case {
        const char* button;
        Categorie plays;
    };
    for (const Case& c : {Case{"Canvas/Buttons/Idle", Categorie::Idle},
                          Case{"Canvas/Buttons/Hide", Categorie::Hide},
                          Case{"Canvas/Buttons/Show", Categorie::Show}}) {
        Click(CentreOf(c.button));
        EXPECT_TRUE(Playing(c.plays, 0)) << c.button;
        EXPECT_FALSE(Playing(Categorie::Event, 0)) << c.button;
        Seconds(2.5f);
    }
}

}  // namespace
}  // namespace scurry
