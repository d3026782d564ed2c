/*
 * Copies the children of the holder's root, not that root itself, into the given scene.
 */
#include "platform/data/SceneBlueprint.h"

namespace scurry {

void SceneBlueprint::Build(Scene& scene) const {
    scene.InstantiateChildren(holder->Root());
}

}  // namespace scurry
