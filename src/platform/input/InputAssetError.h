// The one error type of the input system.
#pragma once

#include <stdexcept>

namespace scurry {

/// Thrown when an action asset's text is malformed or incomplete, and when a map, action or
/// control scheme looked up by name is missing. The message names the culprit; for a fault in
/// the text it starts with the JSON pointer of the faulty value ("/maps/0/actions/2/type: ...").
class InputAssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace scurry
