// Position, rotation and scale of a scene object, its parent and its ordered children.
// Every GameObject has exactly one Node, created with it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace scurry {

enum class Space { Self, World };

class Node final : public Component {
    SCURRY_COMPONENT(Node)

  public:
    void Fields(FieldVisitor& f) override;

    // Local pose, relative to the parent (the world for a root).
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vec3& value) {
        localPosition = value;
        Moved();
    }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quat& value);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vec3& value) {
        localScale = value;
        Moved();
    }
    /// Degrees in [0, 360).
    Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    // World pose.
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    /// Degrees in [0, 360).
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    /// Product of the scales up the chain; ignores the shear a rotated parent's scale would add.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * WorldForward(); }
    Vec3 Right() const { return Rotation() * WorldRight(); }
    Vec3 Up() const { return Rotation() * WorldUp(); }

    /// Turns forward towards `target` (world point), keeping `up` as close to up as it can.
    void LookAt(const Vec3& target, const Vec3& up = WorldUp());
    /// Rotates by Euler angles (degrees, Z then X then Y) about the node's own axes or the world's.
    void Rotate(const Vec3& degrees, Space space = Space::Self);
    void Translate(const Vec3& offset, Space space = Space::Self);

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const;

    Node* Parent() const { return parent; }
    /// Moves this node under `newParent` (null: the scene root). With `keepWorldPose` the world
    /// position, rotation and scale stay as they were; otherwise the local ones do.
    void SetParent(Node* newParent, bool keepWorldPose = true);
    std::span<Node* const> Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    Node* Child(std::size_t index) const { return children.at(index); }
    std::size_t SiblingIndex() const;
    bool IsChildOf(const Node& ancestor) const;
    /// A descendant by a '/'-separated path of names ("Canvas/Main/Play"), or null.
    Node* Find(std::string_view path) const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class Template;
    void Detach();

    // The world pose is read far more often than it changes (physics and rendering read hundreds
    // of poses a step), so each part is kept from its first read until this node or an ancestor
    // moves. A part is worked out from the parent's world pose, so that the bones of a figure read
    // one after another each cost one level, not a walk to the root; under an ancestor scaled
    // unevenly, which skews, the position walks the ancestors' own poses instead.
    enum WorldPart : std::uint8_t {
        kPosition = 1,
        kRotation = 2,
        kLossyScale = 4,
        kLocalToWorld = 8,
        kEvenlyScaled = 16,
    };
    struct WorldPose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 lossyScale{1};
        Mat4 localToWorld{1};
        bool evenlyScaled = true;  // this node and every ancestor scaled alike on all axes
        std::uint8_t kept = 0;     // the WorldParts held
        /// This node or one below it keeps a part. Every ancestor of an open node is open, so
        /// forgetting after a move stops at the first closed node.
        bool open = false;
    };
    /// Opens the world pose of this node and its ancestors; true when `part` is already kept.
    bool Kept(WorldPart part) const;
    void OpenWorldPose() const;
    /// This node's local pose or parent changed: it and its subtree forget their world poses.
    void Moved() {
        if (worldPose.open) ForgetWorldPose();
    }
    void ForgetWorldPose();
    Vec3 WalkPosition() const;
    bool EvenlyScaled() const;

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};
    Node* parent = nullptr;
    std::vector<Node*> children;
    mutable WorldPose worldPose;
};

}  // namespace scurry
