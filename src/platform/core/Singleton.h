// The singleton rule: a component claims a static `instance` on creation; one that finds it held by
// another live object destroys its own scene object and does nothing else.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace scurry {

/// Returns false (and destroys `self`'s object) when another live component holds `instance`.
/// An `instance` whose object was destroyed counts as absent.
template <class T>
bool ClaimSingleton(Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        Destroy(self.GetGameObject());
        return false;
    }
    instance = &self;
    return true;
}

}  // namespace scurry
