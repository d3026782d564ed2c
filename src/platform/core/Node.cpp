/*
 * Keeps an object's local pose and works out its world pose on demand, holding each world part
 * until this node or one above it changes. Readers ask Kept, fill in a missing part and set its
 * bit; writers change local values and then call Moved, which forgets what was kept down the open
 * part of the subtree. The world setters convert into the parent's frame and store only local
 * values. SetParent also moves the object between its parent's children and the scene's roots.
 */
#include "platform/core/Node.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace scurry {

void Node::Fields(FieldVisitor& f) {
    Component::Fields(f);
    f("localPosition", localPosition);
    f("localRotation", localRotation);
    f("localScale", localScale);
    // Loading writes the local pose inside this visit. A copy writes it after the visit, into a
    // new node whose world pose nothing has read yet.
    Moved();
}

void Node::SetLocalRotation(const Quat& value) {
    localRotation = glm::normalize(value);
    Moved();
}

// Climbs until it meets an open node, whose ancestors are then open too. Were an ancestor left
// closed, its Moved would stop there and the nodes below would go on returning stale poses.
void Node::OpenWorldPose() const {
    if (worldPose.open) return;
    if (parent) parent->OpenWorldPose();
    worldPose.open = true;
    worldPose.kept = 0;
}

// Opens the node even when the answer is false, because the caller is about to store the part and
// set its bit.
bool Node::Kept(WorldPart part) const {
    OpenWorldPose();
    return (worldPose.kept & part) != 0;
}

// A closed child keeps nothing in its whole branch, so its Moved returns at once. Several moves in
// a row with no read between them therefore walk the subtree only once.
void Node::ForgetWorldPose() {
    worldPose.open = false;
    worldPose.kept = 0;
    for (Node* child : children)
        child->Moved();
}

Mat4 Node::LocalToWorld() const {
    if (Kept(kLocalToWorld)) return worldPose.localToWorld;
    // Scale acts first, then rotation, then translation: an unrotated node at (1, 0, 0) with scale
    // 2 takes the local point (1, 0, 0) to (3, 0, 0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.0f), localScale);
    worldPose.localToWorld = parent ? parent->LocalToWorld() * local : local;
    worldPose.kept |= kLocalToWorld;
    return worldPose.localToWorld;
}

Mat4 Node::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Node::Position() const {
    if (!Kept(kPosition)) {
        if (!parent) {
            worldPose.position = localPosition;
        } else if (parent->EvenlyScaled()) {
            // One step from the parent's kept pose: under an unrotated parent at (10, 0, 0) with
            // scale 2, local (1, 0, 0) gives (12, 0, 0).
            worldPose.position =
                parent->Position() + parent->Rotation() * (parent->LossyScale() * localPosition);
        } else {
            worldPose.position = WalkPosition();
        }
        worldPose.kept |= kPosition;
    }
    return worldPose.position;
}

bool Node::EvenlyScaled() const {
    if (!Kept(kEvenlyScaled)) {
        // The comparison is exact, so a scale of (1, 1, 1.0001) already sends the nodes below to
        // WalkPosition.
        worldPose.evenlyScaled = localScale.x == localScale.y && localScale.y == localScale.z &&
                                 (!parent || parent->EvenlyScaled());
        worldPose.kept |= kEvenlyScaled;
    }
    return worldPose.evenlyScaled;
}

// Under an uneven scale the ancestors' translate-rotate-scale arithmetic is applied one by one,
// which is exact where a world rotation and scale are not.
Vec3 Node::WalkPosition() const {
    Vec3 position = localPosition;
    for (const Node* n = parent; n; n = n->parent)
        position = n->localPosition + n->localRotation * (n->localScale * position);
    return position;
}

namespace {

// `world` in the frame of `node`'s children, undoing each ancestor from the root down; false under
// a node scaled to zero, where no local position reaches the point. Recursive rather than a list
// of ancestors, so that physics writing hundreds of poses a step allocates nothing.
bool IntoFrameOf(const Node* node, Vec3& world) {
    if (!node) return true;
    if (!IntoFrameOf(node->Parent(), world)) return false;
    const Vec3 scale = node->LocalScale();
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return false;
    // Undoes translate-rotate-scale in reverse order. For an unrotated node at x = 10 with scale
    // 2, x = 14 becomes 2.
    world = (glm::inverse(node->LocalRotation()) * (world - node->LocalPosition())) / scale;
    return true;
}

}  // namespace

void Node::SetPosition(const Vec3& world) {
    Vec3 position = world;
    // All axes of the parent's world scale are equal here, so x stands for the three of them.
    if (parent && parent->EvenlyScaled()) {
        // Under an ancestor scaled to zero the node stays where it is.
        const float scale = parent->LossyScale().x;
        if (scale == 0) return;
        position = glm::inverse(parent->Rotation()) * (world - parent->Position()) / scale;
    } else if (!IntoFrameOf(parent, position)) {
        return;
    }
    // A root gets here with the world position unchanged, since IntoFrameOf accepts a null node.
    localPosition = position;
    Moved();
}

Quat Node::Rotation() const {
    if (!Kept(kRotation)) {
        // Normalising at each level keeps rounding errors from growing down a long chain.
        worldPose.rotation = parent ? glm::normalize(parent->Rotation() * localRotation)
                                    : glm::normalize(localRotation);
        worldPose.kept |= kRotation;
    }
    return worldPose.rotation;
}

void Node::SetRotation(const Quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
    Moved();
}

Vec3 Node::LossyScale() const {
    if (!Kept(kLossyScale)) {
        worldPose.lossyScale = parent ? parent->LossyScale() * localScale : localScale;
        worldPose.kept |= kLossyScale;
    }
    return worldPose.lossyScale;
}

void Node::LookAt(const Vec3& target, const Vec3& up) {
    SetRotation(LookRotation(target - Position(), up));
}

void Node::Rotate(const Vec3& degrees, Space space) {
    Quat turn = EulerToQuat(degrees);
    // A turn multiplied on the right is about the node's own axes, on the left about the world's.
    if (space == Space::Self) {
        SetLocalRotation(localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Node::Translate(const Vec3& offset, Space space) {
    // A Self offset is rotated but not scaled: (0, 0, 1) moves the node one world unit even when
    // its scale is 2.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

Vec3 Node::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Node::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Node::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Node::SetParent(Node* newParent, bool keepWorldPose) {
    if (newParent == parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    GameObject& object = GetGameObject();
    Scene* scene = object.GetScene();
    // The world pose has to be read before the links change; afterwards it would be worked out
    // from the new parent.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();

    if (parent) {
        Detach();
    } else if (scene) {
        scene->RemoveRoot(object);
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
    } else if (scene) {
        scene->AddRoot(object);
    }

    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent scaled 2 becomes a local 3. If the parent is zero on
        // some axis there is nothing to divide by, and the old world scale is taken as the local
        // one.
        localScale = glm::all(glm::notEqual(parentScale, Vec3(0.0f))) ? scale / parentScale : scale;
    }
    // Needed for the scale written directly above, and when the local pose is kept, since then
    // only the parent has changed.
    Moved();
    Lifecycle::ActiveMayHaveChanged(object);
}

void Node::Detach() {
    if (!parent) return;
    auto& siblings = parent->children;
    // Relies on each parent link having its entry in the parent's children; erasing the end
    // iterator would be undefined. The other siblings keep their order.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent = nullptr;
    Moved();
}

std::size_t Node::SiblingIndex() const {
    // Gives 0 for every root, whatever its place in the scene's list.
    if (!parent) return 0;
    auto& siblings = parent->children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

bool Node::IsChildOf(const Node& ancestor) const {
    // Starts at the node itself, so a node counts as its own child.
    for (const Node* n = this; n; n = n->parent)
        if (n == &ancestor) return true;
    return false;
}

Node* Node::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Node* child : children) {
        if (child->GetGameObject().name != first) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name: if the rest of the path is not under the first match, the
        // search goes on to the next.
        if (Node* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace scurry
