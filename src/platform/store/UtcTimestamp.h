// UTC time stamps for the store's files and records. Internal to the store library.
#pragma once

#include <chrono>
#include <string>

namespace scurry {

/// ISO-8601 with milliseconds, e.g. "2025-03-01T12:34:56.789Z".
std::string IsoUtcTimestamp(std::chrono::system_clock::time_point time);

/// Basic ISO-8601 to the second, safe in file names, e.g. "20250301T123456Z".
std::string CompactUtcTimestamp(std::chrono::system_clock::time_point time);

}  // namespace scurry
