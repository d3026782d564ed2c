// Where the stores send the warnings a player should see, until the engine log takes them.
#pragma once

#include <functional>
#include <string_view>

namespace scurry {

/// Receives one human-readable warning line, without a trailing newline.
using WarningSink = std::function<void(std::string_view)>;

/// The default sink: writes the line and a newline to stderr.
void WarnToStderr(std::string_view message);

}  // namespace scurry
