#include "flow/BigNumberToString.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace scurry {

namespace {

// A float's value as a decimal, rounded the way the number-to-text conversion of the original
// tooling rounds: first to 7 significant digits, then to one decimal, halves away from zero.
struct OneDecimal {
    bool negative = false;
    std::string integerDigits;  // no leading zeros; empty for zero
    int tenths = 0;
};

// Adds one to the last digit of a digit string, carrying; returns true if a digit was prepended.
bool Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

OneDecimal RoundToOneDecimal(float number) {
    OneDecimal result;
    result.negative = number < 0;
    // The exact binary value in decimal: enough digits that no rounding happens here.
    char text[128];
    std::snprintf(text, sizeof text, "%.60e", std::fabs(static_cast<double>(number)));
    std::string digits;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exponent = std::atoi(p + 1);  // power of ten of the first digit

    // 7 significant digits.
    bool roundUp = digits[7] >= '5';
    digits.resize(7);
    if (roundUp && Increment(digits)) ++exponent;

    // Digits from 10^exponent down to 10^-1.
    int kept = exponent + 2;
    if (kept <= 0) {
        bool up = kept == 0 && digits[0] >= '5';
        digits = up ? "1" : "0";
        kept = 1;
    } else if (kept < static_cast<int>(digits.size())) {
        bool up = digits[kept] >= '5';
        digits.resize(kept);
        if (up && Increment(digits)) ++kept;
    } else {
        digits.append(kept - digits.size(), '0');
    }
    // digits now holds the value in tenths.
    result.tenths = digits.back() - '0';
    digits.pop_back();
    std::size_t firstNonZero = digits.find_first_not_of('0');
    result.integerDigits = firstNonZero == std::string::npos ? "" : digits.substr(firstNonZero);
    return result;
}

// The "#.#" pattern: no grouping, no leading zero, the decimal only when it is not zero.
std::string FormatPlain(float number) {
    OneDecimal d = RoundToOneDecimal(number);
    std::string text = d.integerDigits;
    if (d.tenths != 0) text += "." + std::to_string(d.tenths);
    if (d.negative && !text.empty()) text.insert(text.begin(), '-');
    return text;
}

// The "##,#.#" pattern: integer digits grouped by three with ",".
std::string FormatGrouped(float number) {
    OneDecimal d = RoundToOneDecimal(number);
    std::string grouped;
    const std::string& digits = d.integerDigits;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (d.tenths != 0) grouped += "." + std::to_string(d.tenths);
    return grouped;
}

struct Scale {
    float limit;
    const char* suffix;
};

constexpr Scale kScales[] = {
    {1e6f, "K"},  {1e9f, "M"},  {1e12f, "B"}, {1e15f, "T"}, {1e18f, "q"}, {1e21f, "Q"},
    {1e24f, "s"}, {1e27f, "S"}, {1e30f, "O"}, {1e33f, "N"}, {1e36f, "D"},
};

}  // namespace

std::string BigNumberToString(float number) {
    if (number == 0) return "0";
    // Negative numbers are written in the invariant culture, whose word this is.
    if (std::isinf(number) && number < 0) return "-Infinity";
    if (number < 1000) return FormatPlain(number);
    if (!std::isfinite(number)) return std::isnan(number) ? "NaN" : "\u221e";
    const char* suffix = "U";
    for (const Scale& scale : kScales) {
        if (number < scale.limit) {
            suffix = scale.suffix;
            break;
        }
    }
    // Keep the leading group and the first digit of the next one, unless that digit is 0.
    std::string grouped = FormatGrouped(number);
    std::size_t comma = grouped.find(',');
    std::string head = grouped.substr(0, comma);
    char next = comma + 1 < grouped.size() ? grouped[comma + 1] : '0';
    if (next >= '1' && next <= '9') return head + "," + next + suffix;
    return head + suffix;
}

}  // namespace scurry
