/*
 * Streams JSON text straight to an output while a stack of open objects and arrays decides the
 * punctuation. Values funnel into Open or Scalar, and both go through BeforeValue, which checks
 * that a value may stand here and writes the comma and indentation of an array element. In an
 * object that work belongs to Key, so keys and values must alternate. A misplaced call throws
 * std::logic_error, but text already sent to the stream stays there.
 */
#include "platform/data/JsonWriter.h"

#include "platform/data/json/NumberText.h"

#include <cstdio>
#include <stdexcept>

namespace scurry {

namespace {

// Misuse is a programmer's mistake, found the first time the code runs.
void Require(bool condition, const char* what) {
    if (!condition) throw std::logic_error(std::string("JsonWriter: ") + what);
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    quoted += escaped;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

}  // namespace

JsonWriter::JsonWriter(std::ostream& stream) : out(stream) {}

void JsonWriter::Indent() {
    out << '\n' << std::string(2 * levels.size(), ' ');
}

void JsonWriter::BeforeValue() {
    Require(!done, "a second value after the document");
    if (levels.empty()) return;
    Level& level = levels.back();
    // Key has already written this member's comma and indentation; the value only uses up the key,
    // so a second value without a new Key throws.
    if (level.object) {
        Require(level.keyed, "a value in an object without a key");
        level.keyed = false;
        return;
    }
    if (!level.empty) out << ',';
    level.empty = false;
    Indent();
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Require(!levels.empty() && levels.back().object, "a key outside an object");
    Level& level = levels.back();
    Require(!level.keyed, "two keys in a row");
    if (!level.empty) out << ',';
    level.empty = false;
    level.keyed = true;
    Indent();
    out << Quoted(key) << ": ";
    return *this;
}

void JsonWriter::Open(bool object, char bracket) {
    // Must run before the push: it has to see the parent level, not the one being opened.
    BeforeValue();
    out << bracket;
    levels.push_back({object});
}

void JsonWriter::Close(bool object, char bracket) {
    Require(!levels.empty() && levels.back().object == object, "a close without its open");
    Require(!levels.back().keyed, "a key without a value");
    const bool empty = levels.back().empty;
    // Popping first makes Indent use the parent's depth, so the bracket lines up with the line
    // that opened it. An empty pair skips the line break and stays {} or [].
    levels.pop_back();
    if (!empty) Indent();
    out << bracket;
    done = levels.empty();
}

JsonWriter& JsonWriter::BeginObject() {
    Open(true, '{');
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    Close(true, '}');
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Open(false, '[');
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    Close(false, ']');
    return *this;
}

JsonWriter& JsonWriter::Scalar(const std::string& text) {
    BeforeValue();
    out << text;
    done = levels.empty();
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    return Scalar(Quoted(text));
}
JsonWriter& JsonWriter::Bool(bool value) {
    return Scalar(value ? "true" : "false");
}
JsonWriter& JsonWriter::Null() {
    return Scalar("null");
}

JsonWriter& JsonWriter::Number(float value) {
    return Scalar(NumberText(value));
}
JsonWriter& JsonWriter::Number(double value) {
    return Scalar(NumberText(value));
}
JsonWriter& JsonWriter::Integer(std::int64_t value) {
    return Scalar(NumberText(value));
}
JsonWriter& JsonWriter::Unsigned(std::uint64_t value) {
    return Scalar(NumberText(value));
}

JsonWriter& JsonWriter::Numbers(std::span<const float> values) {
    // Goes out as one Scalar with no level pushed, which keeps the list on one line; an empty span
    // gives [].
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ", ") + NumberText(values[i]);
    return Scalar(text + "]");
}

JsonWriter& JsonWriter::Value(Vec2 v) {
    const float values[] = {v.x, v.y};
    return Numbers(values);
}

JsonWriter& JsonWriter::Value(Vec3 v) {
    const float values[] = {v.x, v.y, v.z};
    return Numbers(values);
}

void JsonWriter::Finish() {
    Require(done, "the document is not complete");
    out << '\n';
    out.flush();
}

}  // namespace scurry
