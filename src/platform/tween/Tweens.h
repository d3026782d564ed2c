// Starting and killing tweens in the current world.
//
//   Tweens::Scale(node, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweens::To(car, [&car] { return car.speedMultiplier; },
//              [&car](float v) { car.speedMultiplier = v; }, 0.0f, 1.0f);
//
// Every tween has a target object whose life bounds it: once the target is freed the tween ends
// quietly, with no callback and no further access to it. Getters and setters must only touch the
// target (or what it owns); callbacks that reach other objects should hold a Ref to them.
// Durations are in seconds of scaled time (real time with SetIgnoreTimeScale); a negative one is
// reported and counts as 0, which completes the tween in its first step. Start values are read when
// the delay ends. Without a world the call is reported and returns an empty handle.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/TweenHandle.h"

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>

namespace scurry {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3>;

namespace Tweens {

/// The node's world position to `to` (world units).
TweenHandle Move(Node& node, const Vec3& to, float duration);
/// The node's local position to `to` (parent units).
TweenHandle MoveLocal(Node& node, const Vec3& to, float duration);
/// The node's world y alone; x and z are left to whatever else moves them.
TweenHandle MoveY(Node& node, float toY, float duration);
/// The node's world rotation towards Euler angles (degrees), turning as `mode` says.
TweenHandle Rotate(Node& node, const Vec3& toEuler, float duration,
                   RotateMode mode = RotateMode::Shortest);
/// The node's local scale.
TweenHandle Scale(Node& node, const Vec3& to, float duration);
/// The node's world position to `to` in `jumps` hops (at least 1) of `height` world units above
/// the straight line; the ease shapes the whole flight and the last hop lands exactly on `to`.
TweenHandle Jump(Node& node, const Vec3& to, float height, int jumps, float duration);

/// The alpha of a colour reached through `get` and `set` (an image's, a text's); red, green and
/// blue are read again at every write, so other changes to them are kept.
TweenHandle Fade(const Object& target, std::function<Rgba()> get, std::function<void(Rgba)> set,
                 float toAlpha, float duration);

/// Any float, Vec2 or Vec3 through a getter and a setter (a speed factor, a field of view, a UI
/// node's anchored position). `target` is the object that owns the value.
template <Tweenable T>
TweenHandle To(const Object& target, std::type_identity_t<std::function<T()>> get,
               std::type_identity_t<std::function<void(T)>> set, T to, float duration);

/// Ends every running tween with this id; see TweenSystem::Kill. With `complete` a finite tween
/// jumps to its final value and its completion callback runs inside this call.
int Kill(std::string_view id, bool complete = false);
/// Ends every running tween whose target is `target`.
int KillTarget(const Object& target, bool complete = false);
bool IsTweening(std::string_view id);

}  // namespace Tweens

}  // namespace scurry
