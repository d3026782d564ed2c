/*
 * Formats a system clock time as UTC text in two layouts. Both formatters take the calendar fields
 * from ToUtc, and only the ISO form adds the milliseconds that ToUtc drops.
 */
#include "platform/store/UtcTimestamp.h"

#include <cstdio>
#include <ctime>

namespace scurry {

namespace {

std::tm ToUtc(std::chrono::system_clock::time_point time) {
    // Floor rounds towards the past, also before 1970, so the milliseconds left over are never
    // negative: −0.25 s becomes second −1 plus 750 ms.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return utc;
}

}  // namespace

std::string IsoUtcTimestamp(std::chrono::system_clock::time_point time) {
    const std::tm utc = ToUtc(time);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            time - std::chrono::floor<std::chrono::seconds>(time))
                            .count();
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string CompactUtcTimestamp(std::chrono::system_clock::time_point time) {
    const std::tm utc = ToUtc(time);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace scurry
