// A checked scene of a pack, kept as an object tree outside every scene, and copied into a
// world's scene each time that scene loads.
#pragma once

#include "platform/core/Scene.h"
#include "platform/core/Template.h"

#include <memory>
#include <string>

namespace scurry {

class SceneBlueprint {
  public:
    /// The scene's root objects are the children of `holder`'s root.
    explicit SceneBlueprint(std::unique_ptr<Template> blueprint) : holder(std::move(blueprint)) {}

    const std::string& Name() const { return holder->Name(); }

    /// Copies every object into `scene` in file order, depth first, with references between
    /// them pointing at the copies. Hooks wait until the whole scene exists, then creation hooks
    /// run in that order.
    void Build(Scene& scene) const;

  private:
    std::unique_ptr<Template> holder;
};

}  // namespace scurry
