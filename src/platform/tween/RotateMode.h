// How a rotation tween turns a node towards its Euler angles.
#pragma once

#include "platform/core/Fields.h"

#include <span>

namespace scurry {

enum class RotateMode : int {
    /// To the rotation the angles give, the shortest way round.
    Shortest = 0,
    /// Each Euler angle runs from its current value (read in [0, 360)) to the given one, so
    /// 720° about Y spins twice and 270° from 0° turns the long way.
    FullAngles = 1,
    /// The angles are added to the current rotation about the world axes.
    WorldAxisAdd = 2,
    /// The angles are added to the current rotation about the node's own axes.
    LocalAxisAdd = 3,
};

inline std::span<const EnumEntry> EnumEntries(RotateMode) {
    static constexpr EnumEntry entries[] = {
        {"Shortest", 0}, {"FullAngles", 1}, {"WorldAxisAdd", 2}, {"LocalAxisAdd", 3}};
    return entries;
}

}  // namespace scurry
