/*
 * Sends each log line to every registered capture, then to stderr unless its level is below the
 * print level or a capture is quiet. Captures enter a shared list by address when built and leave
 * it when destroyed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace scurry {

namespace {
std::vector<LogCapture*> captures;
LogLevel printLevel = LogLevel::Info;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug: ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    bool quiet = false;
    // One quiet capture silences stderr even if others echo. Captures receive the line whatever
    // its level.
    for (LogCapture* capture : captures) {
        capture->lines.push_back({level, std::string(text)});
        quiet = quiet || !capture->echo;
    }
    if (level >= printLevel && !quiet)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetPrintLevel(LogLevel level) {
    printLevel = level;
}

LogCapture::LogCapture(Echo echoing) : echo(echoing == Echo::On) {
    captures.push_back(this);
}
LogCapture::~LogCapture() {
    // Searching by address lets captures close in any order.
    captures.erase(std::find(captures.begin(), captures.end(), this));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, not occurrences: "aa" searched for "a" adds one.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

}  // namespace scurry
