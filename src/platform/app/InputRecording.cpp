/*
 * Parses a recording line by line into events, stopping with an AppError at the first fault. Each
 * line is read into a bounded buffer and split into words, which go to the header reader if they
 * start a comment and to LineReader otherwise. LineReader throws a bare description, to which
 * ReadInputRecording adds the name and line number. Loading from a path checks the kind of file
 * before opening it.
 */
#include "platform/app/InputRecording.h"

#include "platform/app/AppError.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace scurry {

namespace {

constexpr std::string_view kExpected = "expected 'FRAME down X Y', 'FRAME move X Y' or 'FRAME up'";

// A token of a bad line as a message quotes it: at most 40 characters, every byte that is not
// printable written as \xNN, so that neither a NUL nor a terminal escape gets through.
std::string Quoted(std::string_view token) {
    constexpr std::size_t kMaxQuoted = 40;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (std::size_t i = 0; i < token.size() && i < kMaxQuoted; ++i) {
        // Unsigned, so that bytes from 0x80 up do not turn negative in the comparisons and as
        // indices into kHex. Byte 0x1b has the halves 1 and 11 and comes out as \x1b.
        const auto c = static_cast<unsigned char>(token[i]);
        if (c < 0x20 || c >= 0x7f || c == '\\' || c == '\'') {
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 0xf];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    if (token.size() > kMaxQuoted) quoted += "...";
    return quoted + "'";
}

// The words are views into `line` and last only until it is changed. Counting '\r' as a space lets
// files with Windows line endings through.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = line.find_first_not_of(" \t\r");
    while (start != std::string_view::npos) {
        const size_t end = line.find_first_of(" \t\r", start);
        // For the last word `end` is npos; substr then cuts at the end of the line, and the next
        // search returns npos, which ends the loop.
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(" \t\r", end);
    }
    return words;
}

// Reads one line, throwing the bare description of its fault; the caller adds where it is.
class LineReader {
  public:
    explicit LineReader(int startFrame) : previousFrame(startFrame) {}

    InputEvent Read(const std::vector<std::string_view>& words) const {
        if (words.size() < 2) throw std::invalid_argument(std::string(kExpected));
        InputEvent event;
        event.frame = Frame(words[0]);
        // Read before the words are counted, so "5 jump 1" is reported as an unknown event, not as
        // a wrong number of words.
        event.action = Action(words[1]);
        const size_t wanted = event.action == PointerAction::Up ? 2 : 4;
        if (words.size() != wanted) {
            throw std::invalid_argument(Quoted(words[1]) + " takes " +
                                        (wanted == 2 ? "no position" : "a position X Y"));
        }
        // Braces evaluate from left to right, so when both coordinates are bad the message names
        // X.
        if (wanted == 4) event.position = {Coordinate("X", words[2]), Coordinate("Y", words[3])};
        return event;
    }

  private:
    int Frame(std::string_view text) const {
        int frame = -1;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), frame);
        // from_chars stops at the first character that does not fit, so the pointer check is what
        // refuses "12x". It also accepts a minus sign, hence the test for a negative frame.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || frame < 0) {
            throw std::invalid_argument("frame " + Quoted(text) + " is not a whole number from 0");
        }
        // Equal frames pass, since several events may come before one frame: after frame 7, "7 up"
        // is fine and "6 up" is refused.
        if (frame < previousFrame) {
            throw std::invalid_argument("frame " + std::to_string(frame) + " comes after frame " +
                                        std::to_string(previousFrame));
        }
        return frame;
    }

    static PointerAction Action(std::string_view text) {
        if (text == "down") return PointerAction::Down;
        if (text == "move") return PointerAction::Move;
        if (text == "up") return PointerAction::Up;
        throw std::invalid_argument("unknown event " + Quoted(text) + "; " +
                                    std::string(kExpected));
    }

    static float Coordinate(std::string_view axis, std::string_view text) {
        float value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars reads "inf" and "nan" as valid floats; isfinite keeps them out of the pointer
        // position.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
            !std::isfinite(value)) {
            throw std::invalid_argument(std::string(axis) + " " + Quoted(text) +
                                        " is not a number of pixels");
        }
        return value;
    }

    int previousFrame;
};

// "# seed N" and "# scene NAME" set the header; any other comment is skipped.
void ReadHeaderLine(const std::vector<std::string_view>& words, RecordingHeader& header) {
    // The '#' must stand alone as a word: "#seed 5" is an ordinary comment.
    if (words.size() != 3 || words[0] != "#") return;
    if (words[1] == "seed") {
        std::uint64_t seed = 0;
        const auto result =
            std::from_chars(words[2].data(), words[2].data() + words[2].size(), seed);
        // A seed that is not wholly a number, or is too large, leaves the header unset without an
        // error, as for any other comment.
        if (result.ec == std::errc() && result.ptr == words[2].data() + words[2].size())
            header.seed = seed;
    } else if (words[1] == "scene") {
        header.scene = std::string(words[2]);
    }
}

// The next line into `line`, refusing one longer than kMaxRecordingLine without reading on.
bool NextLine(std::istream& in, std::string& line, std::string_view name, int number) {
    // getline stores straight into the string and stops when it is full, so a huge file without
    // line breaks is never taken into memory whole.
    line.resize(kMaxRecordingLine + 2);
    in.getline(line.data(), static_cast<std::streamsize>(line.size()));
    const auto length = static_cast<std::size_t>(in.gcount());
    if (in.fail() && !in.eof() && length + 1 >= line.size()) {
        throw AppError(std::string(name) + ":" + std::to_string(number) + ": longer than " +
                       std::to_string(kMaxRecordingLine) + " bytes; not a recording");
    }
    // An empty line still counts its newline, so a length of 0 means that nothing was left to
    // read. "7 up" with its newline counts 5 and is cut to 4; as a last line without one it counts
    // 4 and is kept whole.
    if (length == 0 && (in.eof() || in.fail())) return false;
    // gcount counts the newline that getline took out but did not store.
    line.resize(in.eof() ? length : length - 1);
    // Keeps the end-of-file mark, which makes the next call read nothing and return false.
    in.clear(in.rdstate() & std::ios::eofbit);
    return true;
}

}  // namespace

std::vector<InputEvent> ReadInputRecording(std::istream& in, std::string_view name,
                                           RecordingHeader* header) {
    std::vector<InputEvent> events;
    std::string line;
    RecordingHeader found;
    for (int number = 1; NextLine(in, line, name, number); ++number) {
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        if (words[0].starts_with("#")) {
            // Header lines count only before the first event; later ones are plain comments.
            if (events.empty()) ReadHeaderLine(words, found);
            continue;
        }
        try {
            // The first event is checked against frame 0, each later one against the event before
            // it.
            events.push_back(LineReader(events.empty() ? 0 : events.back().frame).Read(words));
        } catch (const std::invalid_argument& fault) {
            throw AppError(std::string(name) + ":" + std::to_string(number) + ": " + fault.what());
        }
    }
    if (in.bad()) throw AppError(std::string(name) + ": cannot be read");
    // Reached only when the whole recording was sound; after a throw the caller's header is
    // unchanged.
    if (header) *header = found;
    return events;
}

std::vector<InputEvent> LoadInputRecording(const std::filesystem::path& file,
                                           RecordingHeader* header) {
    // A failed status call does not throw; a missing file passes both checks and is reported by
    // the failed open below.
    std::error_code ignored;
    const auto status = std::filesystem::status(file, ignored);
    if (std::filesystem::is_directory(status))
        throw AppError(file.string() + ": is a folder, not a recording");
    // Checked before opening, because opening a named pipe can block until something writes to it.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw AppError(file.string() + ": is not a regular file, not a recording");
    std::ifstream in(file);
    if (!in) throw AppError(file.string() + ": cannot be opened");
    return ReadInputRecording(in, file.string(), header);
}

}  // namespace scurry
