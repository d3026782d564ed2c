/*
 * Checks the small grammar for interaction text, which is a name with optional parameters in
 * parentheses. One suite parses accepted texts and compares every resulting field, defaults
 * included. The other expects an InputAssetError whose message names the faulty part.
 */
#include "platform/input/InputInteraction.h"

#include "platform/input/InputAssetError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace scurry {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Kind = InputInteraction::Kind;

// The press point and duration are given for each case, even where the text does not set them, so
// the defaults are checked too.
struct GoodInteraction {
    const char* text;
    Kind kind;
    float pressPoint;
    double duration;
};

class GoodInteractionTest : public ::testing::TestWithParam<GoodInteraction> {};

TEST_P(GoodInteractionTest, ReadsTheKindAndParameters) {
    const InputInteraction interaction = InputInteraction::Parse(GetParam().text);
    EXPECT_EQ(interaction.kind, GetParam().kind);
    EXPECT_FLOAT_EQ(interaction.pressPoint, GetParam().pressPoint);
    EXPECT_DOUBLE_EQ(interaction.duration, GetParam().duration);
}

// A parameter left out keeps its default, 0.5 for the press point and 0.2 s for the duration,
// whatever the kind. Empty parentheses equal none, spaces around names, signs and numbers are
// ignored, and parameters may come in either order.
INSTANTIATE_TEST_SUITE_P(
    Texts, GoodInteractionTest,
    ::testing::Values(GoodInteraction{"", Kind::None, 0.5f, 0.2},
                      GoodInteraction{"Press", Kind::Press, 0.5f, 0.2},
                      GoodInteraction{"Tap", Kind::Tap, 0.5f, 0.2},
                      GoodInteraction{"Tap()", Kind::Tap, 0.5f, 0.2},
                      GoodInteraction{"Tap(duration=0.3)", Kind::Tap, 0.5f, 0.3},
                      GoodInteraction{" Tap ( duration = 0.35 ) ", Kind::Tap, 0.5f, 0.35},
                      GoodInteraction{"Press(pressPoint=0.25)", Kind::Press, 0.25f, 0.2},
                      GoodInteraction{"Tap(duration=1,pressPoint=0.75)", Kind::Tap, 0.75f, 1.0}));

// A refused text and the part of the error message that must appear.
struct BadInteraction {
    const char* text;
    const char* message;
};

class BadInteractionTest : public ::testing::TestWithParam<BadInteraction> {};

TEST_P(BadInteractionTest, FailsNamingTheFault) {
    EXPECT_THAT([] { InputInteraction::Parse(GetParam().text); },
                ThrowsMessage<InputAssetError>(HasSubstr(GetParam().message)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BadInteractionTest,
    ::testing::Values(BadInteraction{"Hold", "unknown interaction \"Hold\""},
                      BadInteraction{"tap", "unknown interaction \"tap\""},
                      BadInteraction{"Tap,Press", "more than one interaction"},
                      BadInteraction{"Tap(duration=0.3),Press", "more than one interaction"},
                      BadInteraction{"Tap(duration=0.3", "missing \")\""},
                      BadInteraction{"Tap(duration)", "\"duration\" has no value"},
                      BadInteraction{"Tap(duration=abc)", "\"abc\" is not a number"},
                      BadInteraction{"Tap(duration=0.3s)", "\"0.3s\" is not a number"},
                      BadInteraction{"Tap(duration=0)", "duration must be greater than 0"},
                      BadInteraction{"Press(pressPoint=-1)", "pressPoint must be greater than 0"},
                      BadInteraction{"Press(duration=1)", "unknown parameter \"duration\""}));

}  // namespace
}  // namespace scurry
