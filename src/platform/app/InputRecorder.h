// Writes a session's pointer input as it happens, in the format ReadInputRecording reads.
#pragma once

#include "platform/app/InputRecording.h"

#include "platform/app/InputEvent.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace scurry {

class InputRecorder {
  public:
    /// Writes to `out`, which must outlive the recorder; `name` names it in errors. The header
    /// goes first, so that a replay starts the same game.
    InputRecorder(std::ostream& out, std::string name, const RecordingHeader& header = {});
    /// Creates or truncates `file`. Throws AppError when it cannot be written.
    static std::unique_ptr<InputRecorder> Create(const std::filesystem::path& file,
                                                 const RecordingHeader& header = {});

    /// Appends one line. Events must come in frame order.
    void Record(const InputEvent& event);
    /// Pushes what was recorded to the file, so that a session cut short keeps its input.
    /// Throws AppError when the file could not take it (a full disk).
    void Flush();

  private:
    std::unique_ptr<std::ofstream> file;
    std::ostream& out;
    std::string name;
};

}  // namespace scurry
