// Reading a recorded session: one InputEvent a line, frames never going back. Blank lines and
// lines starting with '#' are skipped.
#pragma once

#include "platform/app/InputEvent.h"

#include <filesystem>
#include <istream>
#include <string_view>
#include <vector>

namespace scurry {

/// The events of a recording read from `in`. Throws AppError with "name:line: what is wrong"
/// at the first malformed line.
std::vector<InputEvent> ReadInputRecording(std::istream& in, std::string_view name);

/// The events of the recording file at `file`. Throws AppError when it cannot be opened or
/// holds a malformed line.
std::vector<InputEvent> LoadInputRecording(const std::filesystem::path& file);

}  // namespace scurry
