// Private to the loader: parsing a file's text and describing JSON values in messages.
#pragma once

#include "platform/data/Faults.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace scurry {

using Json = nlohmann::json;

/// Arrays and objects open at once, at most: far more than any pack needs, few enough that a
/// hostile file is refused in bounded memory.
constexpr std::size_t kMaxNesting = 512;

/// The document in `text`, or nothing after reporting where it stops being JSON (line, column).
std::optional<Json> ParseJson(std::string_view text, const Faults& faults);

/// "a string", "an array"... for "expected a number, got a string".
std::string_view KindOf(const Json& value);

/// "a Template", "an Image": a type name as a message names it.
std::string Article(std::string_view typeName);

/// Data quoted in a message, cut short so that a long value cannot flood the report.
std::string Quote(std::string_view text);

}  // namespace scurry
