/*
 * Builds the concrete tweens and hands them to the world's TweenSystem. Each factory packs its
 * target and end value into a Tween subclass, then Start sets the duration and adds it to the
 * system, which returns the handle. Begin must run before Apply, since it captures the start
 * values that Apply computes from. Kills and queries look the system up and answer 0 or false when
 * there is none.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>
#include <memory>
#include <string>

namespace scurry {

namespace {

/// A value read through `get` when the tween starts and written through `set` as a straight
/// interpolation, so incremental loops and overshooting eases extrapolate along the same line.
template <class T>
class LerpTween final : public Tween {
  public:
    LerpTween(const Object& target, std::function<T()> getter, std::function<void(T)> setter, T end)
        : Tween(target), get(std::move(getter)), set(std::move(setter)), to(end) {}

  protected:
    void Begin() override { from = get(); }
    // Progress is not clamped: going from 2 to 6, a progress of 1.1 writes 6.4.
    void Apply(float progress) override { set(from + (to - from) * progress); }

  private:
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to;
};

/// `rotation` raised to the power `t`: the same axis, `t` times the angle (t may exceed 1).
Quat ScaleRotation(Quat rotation, float t) {
    // A quaternion and its negative are the same rotation. A 270 degree turn has w of about -0.71;
    // negated, it becomes 90 degrees about the opposite axis.
    if (rotation.w < 0.0f) rotation = -rotation;  // the shorter way round
    const Vec3 axis{rotation.x, rotation.y, rotation.z};
    const float sine = glm::length(axis);
    // With almost no turn the axis has no usable direction, and dividing by its length below would
    // blow up.
    if (sine < 1e-7f) return Quat(1, 0, 0, 0);
    // The quaternion holds the sine and cosine of half the angle, hence the doubling: 0.707 and
    // 0.707 give 45, so 90 degrees.
    const float angle = 2.0f * std::atan2(sine, rotation.w);
    return glm::angleAxis(angle * t, axis / sine);
}

class RotateTween final : public Tween {
  public:
    RotateTween(Node& moved, const Vec3& targetEuler, RotateMode rotateMode)
        : Tween(moved), node(moved), toEuler(targetEuler), mode(rotateMode) {}

  protected:
    void Begin() override {
        from = node.Rotation();
        fromEuler = QuatToEuler(from);
        // Chosen so that `from * turn` equals the target rotation, which is where Shortest arrives
        // at progress 1.
        turn = glm::inverse(from) * EulerToQuat(toEuler);
    }
    void Apply(float progress) override { node.SetRotation(glm::normalize(At(progress))); }

  private:
    Quat At(float progress) const {
        switch (mode) {
            case RotateMode::FullAngles:
                // Each angle is interpolated on its own, so whole turns count: from 0 to 720 about
                // one axis spins twice, where Shortest would see no turn at all.
                return EulerToQuat(fromEuler + (toEuler - fromEuler) * progress);
            case RotateMode::WorldAxisAdd:
                // Here the angles are an amount to add. Multiplying on the left turns about the
                // world axes, on the right (next case) about the node's own.
                return EulerToQuat(toEuler * progress) * from;
            case RotateMode::LocalAxisAdd:
                return from * EulerToQuat(toEuler * progress);
            case RotateMode::Shortest:
                break;
        }
        return from * ScaleRotation(turn, progress);
    }

    Node& node;
    Vec3 toEuler;
    RotateMode mode;
    Quat from{1, 0, 0, 0};
    Vec3 fromEuler{0, 0, 0};
    Quat turn{1, 0, 0, 0};  // from the start rotation to the end one, in the node's own frame
};

class JumpTween final : public Tween {
  public:
    JumpTween(Node& moved, const Vec3& end, float jumpHeight, int jumpCount)
        : Tween(moved), node(moved), to(end), height(jumpHeight), jumps(jumpCount) {}

  protected:
    void Begin() override { from = node.Position(); }
    void Apply(float progress) override {
        Vec3 position = from + (to - from) * progress;
        const float hops = progress * static_cast<float>(jumps);
        // With 2 jumps, progress 0.25 gives hops 0.5 and u 0.5, the top of the first hop. At
        // progress 1 hops is 2 and u is 0, so no height is added on landing.
        const float u = hops - std::floor(hops);  // how far through the current hop
        // The parabola 4u(1 - u) is 0 at both ends of a hop and 1 in its middle, so `height` is
        // the peak.
        position.y += height * 4.0f * u * (1.0f - u);
        node.SetPosition(position);
    }

  private:
    Node& node;
    Vec3 to;
    float height;
    int jumps;
    Vec3 from{0, 0, 0};
};

bool IsValidRotateMode(RotateMode mode) {
    // Relies on Shortest and LocalAxisAdd being the lowest and highest modes; one added outside
    // them needs new bounds here.
    int n = static_cast<int>(mode);
    return n >= static_cast<int>(RotateMode::Shortest) &&
           n <= static_cast<int>(RotateMode::LocalAxisAdd);
}

TweenHandle Start(std::shared_ptr<Tween> tween, float duration) {
    if (!World::Exists()) {
        Log::Error("tween: there is no world to run it in");
        return {};
    }
    // Written as a negated comparison so that NaN, which compares false with everything, is caught
    // along with negatives.
    if (!(duration >= 0.0f)) {
        Log::Warning("tween: duration " + std::to_string(duration) + " is not valid; using 0");
        duration = 0.0f;
    }
    tween->duration = duration;
    return World::Current().Service<TweenSystem>().Add(std::move(tween));
}

template <class T>
TweenHandle StartLerp(const Object& target, std::function<T()> get, std::function<void(T)> set,
                      T to, float duration) {
    return Start(std::make_shared<LerpTween<T>>(target, std::move(get), std::move(set), to),
                 duration);
}

TweenSystem* FindSystem() {
    return World::Exists() ? World::Current().FindService<TweenSystem>() : nullptr;
}

}  // namespace

namespace Tweens {

TweenHandle Move(Node& node, const Vec3& to, float duration) {
    return StartLerp<Vec3>(
        node, [&node] { return node.Position(); }, [&node](Vec3 v) { node.SetPosition(v); }, to,
        duration);
}

TweenHandle MoveLocal(Node& node, const Vec3& to, float duration) {
    return StartLerp<Vec3>(
        node, [&node] { return node.LocalPosition(); },
        [&node](Vec3 v) { node.SetLocalPosition(v); }, to, duration);
}

TweenHandle MoveY(Node& node, float toY, float duration) {
    auto set = [&node](float y) {
        Vec3 position = node.Position();
        position.y = y;
        node.SetPosition(position);
    };
    return StartLerp<float>(
        node, [&node] { return node.Position().y; }, set, toY, duration);
}

TweenHandle Rotate(Node& node, const Vec3& toEuler, float duration, RotateMode mode) {
    // RotateTween::At would also treat an unknown mode as Shortest, but silently.
    if (!IsValidRotateMode(mode)) {
        Log::Warning("tween: rotation mode " + std::to_string(static_cast<int>(mode)) +
                     " is not known; turning the shortest way");
        mode = RotateMode::Shortest;
    }
    return Start(std::make_shared<RotateTween>(node, toEuler, mode), duration);
}

TweenHandle Scale(Node& node, const Vec3& to, float duration) {
    return StartLerp<Vec3>(
        node, [&node] { return node.LocalScale(); }, [&node](Vec3 v) { node.SetLocalScale(v); }, to,
        duration);
}

TweenHandle Jump(Node& node, const Vec3& to, float height, int jumps, float duration) {
    // With 0 hops u would stay 0 and the node would slide along the straight line.
    if (jumps < 1) {
        Log::Warning("tween: a jump needs at least one hop, not " + std::to_string(jumps));
        jumps = 1;
    }
    return Start(std::make_shared<JumpTween>(node, to, height, jumps), duration);
}

TweenHandle Fade(const Object& target, std::function<Rgba()> get, std::function<void(Rgba)> set,
                 float toAlpha, float duration) {
    // Checked before wrapping: the lambdas below are never empty themselves, so a missing function
    // would only show when called, as an exception.
    if (!get || !set) {
        Log::Error("tween: a fade needs both a colour getter and a setter");
        return {};
    }
    auto getAlpha = [get] { return get().a; };
    // Both lambdas need the getter, so each copies it; only this one needs the setter, so it is
    // moved.
    auto setAlpha = [get, set = std::move(set)](float alpha) {
        Rgba colour = get();
        colour.a = alpha;
        set(colour);
    };
    return StartLerp<float>(target, getAlpha, setAlpha, toAlpha, duration);
}

// type_identity_t leaves T to be deduced from `to` alone, which lets callers pass plain lambdas
// for the functions.
template <Tweenable T>
TweenHandle To(const Object& target, std::type_identity_t<std::function<T()>> get,
               std::type_identity_t<std::function<void(T)>> set, T to, float duration) {
    if (!get || !set) {
        Log::Error("tween: a value tween needs both a getter and a setter");
        return {};
    }
    return StartLerp<T>(target, std::move(get), std::move(set), to, duration);
}

// The template's body is visible only in this source file, so each type Tweenable admits needs an
// instantiation here or its callers fail to link.
template TweenHandle To<float>(const Object&, std::function<float()>, std::function<void(float)>,
                               float, float);
template TweenHandle To<Vec2>(const Object&, std::function<Vec2()>, std::function<void(Vec2)>, Vec2,
                              float);
template TweenHandle To<Vec3>(const Object&, std::function<Vec3()>, std::function<void(Vec3)>, Vec3,
                              float);

int Kill(std::string_view id, bool complete) {
    TweenSystem* system = FindSystem();
    return system ? system->Kill(id, complete) : 0;
}

int KillTarget(const Object& target, bool complete) {
    TweenSystem* system = FindSystem();
    return system ? system->KillTarget(target, complete) : 0;
}

bool IsTweening(std::string_view id) {
    TweenSystem* system = FindSystem();
    return system && system->IsTweening(id);
}

}  // namespace Tweens

}  // namespace scurry
