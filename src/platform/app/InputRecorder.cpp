/*
 * Writes the header lines on construction, then one line per event, which stay in the stream's
 * buffer until Flush. Create opens the file and hands the stream over to the recorder that writes
 * to it.
 */
#include "platform/app/InputRecorder.h"

#include "platform/app/AppError.h"

namespace scurry {

namespace {
constexpr const char* kHeader =
    "# scurry input: FRAME down X Y | FRAME move X Y | FRAME up (pixels from the bottom left)\n";
}

InputRecorder::InputRecorder(std::ostream& stream, std::string streamName,
                             const RecordingHeader& header)
    : out(stream), name(std::move(streamName)) {
    stream << kHeader;
    if (header.seed) stream << "# seed " << *header.seed << '\n';
    if (header.scene) stream << "# scene " << *header.scene << '\n';
}

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::filesystem::path& file,
                                                     const RecordingHeader& header) {
    auto stream = std::make_unique<std::ofstream>(file, std::ios::trunc);
    if (!*stream) throw AppError(file.string() + ": cannot be written");
    auto recorder = std::make_unique<InputRecorder>(*stream, file.string(), header);
    // `out` refers to the stream object on the heap, so moving its owner leaves the reference
    // valid.
    recorder->file = std::move(stream);
    return recorder;
}

void InputRecorder::Record(const InputEvent& event) {
    out << FormatInputEvent(event) << '\n';
}

void InputRecorder::Flush() {
    out.flush();
    // Stream errors stick, so a write that failed in an earlier Record is reported here as well.
    if (!out) throw AppError(name + ": cannot be written");
}

}  // namespace scurry
