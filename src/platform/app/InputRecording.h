// Reading a recorded session: one InputEvent a line, frames never going back. Blank lines and
// lines starting with '#' are skipped, but for the header lines "# seed N" and "# scene NAME",
// which say how the recorded game was started.
#pragma once

#include "platform/app/InputEvent.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

/// How a recorded game was started, so that its replay plays the same level.
struct RecordingHeader {
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scene;

    bool operator==(const RecordingHeader&) const = default;
};

/// Lines longer than this are not input a recorder wrote; reading stops there.
constexpr std::size_t kMaxRecordingLine = 1024;

/// The events of a recording read from `in`, and its header into `header` when given. Throws
/// AppError with "name:line: what is wrong" at the first malformed line.
std::vector<InputEvent> ReadInputRecording(std::istream& in, std::string_view name,
                                           RecordingHeader* header = nullptr);

/// The events of the recording file at `file`. Throws AppError when it is not a regular file,
/// cannot be opened or holds a malformed line.
std::vector<InputEvent> LoadInputRecording(const std::filesystem::path& file,
                                           RecordingHeader* header = nullptr);

}  // namespace scurry
