// A designer-made object tree kept outside every scene and copied into one with Instantiate.
// Its parts run no hooks.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace scurry {

class Template final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "Template";

    explicit Template(std::string name);
    ~Template() override;

    /// The root object, created with the template and named after it.
    GameObject& Root() const { return *root; }
    /// A new part under `parent` (a node of this template).
    GameObject& CreateObject(std::string name, Node& parent);

  private:
    std::vector<std::unique_ptr<GameObject>> objects;
    GameObject* root;
};

}  // namespace scurry
