/*
 * Checks the mapping from control path text to a control, and how an InputValue converts between a
 * number and a vector. Both are tested as plain values, with no input system involved.
 */
#include "platform/input/InputControl.h"

#include <gtest/gtest.h>

#include <optional>

namespace scurry {
namespace {

// A path and the control it must give, where an empty optional means that the path is not
// recognised and no exception is expected.
struct PathCase {
    const char* path;
    std::optional<InputControl> control;
};

class ControlPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ControlPathTest, NamesItsControl) {
    EXPECT_EQ(ParseControlPath(GetParam().path), GetParam().control);
}

// Several paths may lead to one control: the mouse button and the primary touch both count as the
// pointer's press. Text must match exactly, so a lower-case device name or a trailing space gives
// no control.
INSTANTIATE_TEST_SUITE_P(
    Paths, ControlPathTest,
    ::testing::Values(PathCase{"<Pointer>/press", InputControl::PointerPress},
                      PathCase{"<Pointer>/position", InputControl::PointerPosition},
                      PathCase{"<Pointer>/delta", InputControl::PointerDelta},
                      PathCase{"<Mouse>/leftButton", InputControl::PointerPress},
                      PathCase{"<Mouse>/delta", InputControl::PointerDelta},
                      PathCase{"<Touchscreen>/primaryTouch/press", InputControl::PointerPress},
                      PathCase{"<Touchscreen>/primaryTouch/position",
                               InputControl::PointerPosition},
                      PathCase{"<Gamepad>/buttonSouth", InputControl::GamepadSouth},
                      PathCase{"<Gamepad>/leftStick", InputControl::GamepadLeftStick},
                      PathCase{"<Gamepad>/rightStick", std::nullopt},
                      PathCase{"<Keyboard>/space", std::nullopt},
                      PathCase{"<pointer>/press", std::nullopt},
                      PathCase{"<Pointer>/press ", std::nullopt}, PathCase{"", std::nullopt}));

TEST(InputValueTest, ReadsAsEitherType) {
    EXPECT_EQ(InputValue::Scalar(1.0f).As<Vec2>(), Vec2(1, 0));
    // A vector reads as its length, sqrt(9 + 16) = 5, while a scalar read as a vector goes into x
    // and leaves y at 0.
    EXPECT_FLOAT_EQ(InputValue::Vector({3, 4}).As<float>(), 5.0f);
    EXPECT_FLOAT_EQ(InputValue::Scalar(-0.5f).Magnitude(), 0.5f);
}

}  // namespace
}  // namespace scurry
