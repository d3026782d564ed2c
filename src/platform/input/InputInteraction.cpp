/*
 * Reads the text of one interaction: Parse splits the name from the list in parentheses, and the
 * list is then read one "key=value" at a time. The kind is set before the parameters, because
 * "duration" is accepted for Tap alone. Faults leave through Fail, which quotes the whole text;
 * that is why `whole` is handed down to every step.
 */
#include "platform/input/InputInteraction.h"

#include "platform/input/InputAssetError.h"

#include <charconv>
#include <string>

namespace scurry {

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

[[noreturn]] void Fail(std::string_view text, std::string_view what) {
    throw InputAssetError(std::string(what) + " in interaction \"" + std::string(text) + "\"");
}

double ReadPositiveNumber(std::string_view whole, std::string_view key, std::string_view value) {
    double number = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "0.3s".
    if (error != std::errc{} || end != value.data() + value.size()) {
        Fail(whole, "\"" + std::string(value) + "\" is not a number for " + std::string(key));
    }
    // Negated so that NaN, which from_chars can read from "nan", is refused along with 0 and
    // negatives.
    if (!(number > 0.0)) Fail(whole, std::string(key) + " must be greater than 0");
    return number;
}

void ReadParameter(InputInteraction& interaction, std::string_view whole,
                   std::string_view parameter) {
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos) {
        Fail(whole, "parameter \"" + std::string(parameter) + "\" has no value");
    }
    const std::string_view key = Trim(parameter.substr(0, equals));
    const std::string_view value = Trim(parameter.substr(equals + 1));
    if (key == "pressPoint") {
        interaction.pressPoint = static_cast<float>(ReadPositiveNumber(whole, key, value));
    } else if (key == "duration" && interaction.kind == InputInteraction::Kind::Tap) {
        interaction.duration = ReadPositiveNumber(whole, key, value);
    } else {
        Fail(whole, "unknown parameter \"" + std::string(key) + "\"");
    }
}

void ReadParameters(InputInteraction& interaction, std::string_view whole, std::string_view list) {
    // A trailing comma is harmless, since the blank rest ends the loop; a blank piece before
    // another parameter reaches ReadParameter and fails for having no '='.
    while (!Trim(list).empty()) {
        const auto comma = list.find(',');
        ReadParameter(interaction, whole, Trim(list.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

}  // namespace

InputInteraction InputInteraction::Parse(std::string_view text) {
    const std::string_view whole = Trim(text);
    InputInteraction interaction;
    if (whole.empty()) return interaction;

    const auto open = whole.find('(');
    const std::string_view name = Trim(whole.substr(0, open));
    // Catches "Tap,Press"; a second interaction after a parameter list is caught below, at the
    // closing parenthesis.
    if (name.find_first_of(",;") != std::string_view::npos) {
        Fail(whole, "more than one interaction");
    }
    if (name == "Press") {
        interaction.kind = Kind::Press;
    } else if (name == "Tap") {
        interaction.kind = Kind::Tap;
    } else {
        Fail(whole, "unknown interaction \"" + std::string(name) + "\"");
    }
    if (open == std::string_view::npos) return interaction;

    const auto close = whole.find(')', open);
    if (close == std::string_view::npos) Fail(whole, "missing \")\"");
    // `whole` is already trimmed, so the first ')' must be its last character.
    if (close + 1 != whole.size()) Fail(whole, "more than one interaction");
    ReadParameters(interaction, whole, whole.substr(open + 1, close - open - 1));
    return interaction;
}

}  // namespace scurry
