#include "platform/app/InputRecording.h"

#include "platform/app/AppError.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace scurry {

namespace {

constexpr std::string_view kExpected = "expected 'FRAME down X Y', 'FRAME move X Y' or 'FRAME up'";

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = line.find_first_not_of(" \t\r");
    while (start != std::string_view::npos) {
        const size_t end = line.find_first_of(" \t\r", start);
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
        event.action = Action(words[1]);
        const size_t wanted = event.action == PointerAction::Up ? 2 : 4;
        if (words.size() != wanted) {
            throw std::invalid_argument("'" + std::string(words[1]) + "' takes " +
                                        (wanted == 2 ? "no position" : "a position X Y"));
        }
        if (wanted == 4) event.position = {Coordinate("X", words[2]), Coordinate("Y", words[3])};
        return event;
    }

  private:
    int Frame(std::string_view text) const {
        int frame = -1;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), frame);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || frame < 0) {
            throw std::invalid_argument("frame '" + std::string(text) +
                                        "' is not a whole number from 0");
        }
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
        throw std::invalid_argument("unknown event '" + std::string(text) + "'; " +
                                    std::string(kExpected));
    }

    static float Coordinate(std::string_view axis, std::string_view text) {
        float value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
            !std::isfinite(value)) {
            throw std::invalid_argument(std::string(axis) + " '" + std::string(text) +
                                        "' is not a number of pixels");
        }
        return value;
    }

    int previousFrame;
};

}  // namespace

std::vector<InputEvent> ReadInputRecording(std::istream& in, std::string_view name) {
    std::vector<InputEvent> events;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].starts_with("#")) continue;
        try {
            events.push_back(LineReader(events.empty() ? 0 : events.back().frame).Read(words));
        } catch (const std::invalid_argument& fault) {
            throw AppError(std::string(name) + ":" + std::to_string(number) + ": " + fault.what());
        }
    }
    if (in.bad()) throw AppError(std::string(name) + ": cannot be read");
    return events;
}

std::vector<InputEvent> LoadInputRecording(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored))
        throw AppError(file.string() + ": is a folder, not a recording");
    std::ifstream in(file);
    if (!in) throw AppError(file.string() + ": cannot be opened");
    return ReadInputRecording(in, file.string());
}

}  // namespace scurry
