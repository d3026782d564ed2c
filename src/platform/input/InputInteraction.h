// The interaction written on an action ("Tap", "Press(pressPoint=0.4)"): what turns the raw
// actuation of its controls into started, performed and canceled.
#pragma once

#include <string_view>

namespace scurry {

struct InputInteraction {
    enum class Kind {
        None,   ///< the action type decides the phases
        Press,  ///< started and performed at the press, canceled at the release
        Tap,    ///< started at the press, performed at a release within `duration`, else canceled
    };

    static constexpr float kDefaultPressPoint = 0.5f;
    static constexpr double kDefaultTapDuration = 0.2;

    Kind kind = Kind::None;
    /// Actuation at or above which a control counts as pressed (buttons read 0 or 1).
    float pressPoint = kDefaultPressPoint;
    /// Longest hold, in seconds of real time, that still counts as a tap.
    double duration = kDefaultTapDuration;

    /// Reads "", "Press", "Tap", each with optional parameters in parentheses: "Tap(duration=0.3)",
    /// "Press(pressPoint=0.4)", "Tap(duration=0.3,pressPoint=0.6)". One interaction per action.
    /// Throws InputAssetError naming the fault.
    static InputInteraction Parse(std::string_view text);
};

}  // namespace scurry
