// The one exception type of the render back end: bad meshes, missing fonts, unwritable files
// and contexts that cannot be made all end here with a message that names what went wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace scurry {

class RenderError : public std::runtime_error {
  public:
    explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace scurry
