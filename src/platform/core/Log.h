// The engine log. Lines go to stderr (from Info up, by default) and to every open LogCapture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scurry {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
/// Lines below this level are not printed (captures still see them).
void SetPrintLevel(LogLevel level);
}  // namespace Log

/// Collects every log line written while it exists. A quiet capture (as tests use) also keeps
/// the lines from stderr while it exists; an echoing one lets them through.
class LogCapture {
  public:
    enum class Echo { Off, On };
    explicit LogCapture(Echo echo = Echo::Off);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;

  private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> lines;
    bool echo;
};

}  // namespace scurry
