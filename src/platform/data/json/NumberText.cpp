/*
 * Formats numbers for JSON with std::to_chars, which ignores the locale and gives the shortest
 * text that reads back as the same value.
 */
#include "platform/data/json/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace scurry {

namespace {

template <class T>
std::string ToChars(T value) {
    // The shortest form of a double takes at most 24 characters, so 32 suffice. No terminating
    // zero is written, hence the explicit end pointer.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string NumberText(float value) {
    if (!std::isfinite(value)) return "null";
    return ToChars(value);
}

std::string NumberText(double value) {
    if (!std::isfinite(value)) return "null";
    const float narrow = static_cast<float>(value);
    if (static_cast<double>(narrow) == value) return ToChars(narrow);
    return ToChars(value);
}

std::string NumberText(std::int64_t value) {
    return ToChars(value);
}

std::string NumberText(std::uint64_t value) {
    return ToChars(value);
}

}  // namespace scurry
