// Writes JSON as a stream of calls, for outputs such as a level's layout dump. The text is the
// same byte for byte for the same calls: keys stay in the order given, numbers take their
// shortest exact form, and the layout is the pack files' own (two-space indent, one member or
// element per line, inline lists for Numbers and vectors).
#pragma once

#include "platform/core/Math.h"

#include <concepts>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

class JsonWriter {
  public:
    explicit JsonWriter(std::ostream& out);

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    /// The next member's key; every value inside an object follows one.
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view text);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    /// A float or a double in the shortest text that reads back as the same value; NaN and the
    /// infinities, which JSON cannot hold, are written as null.
    JsonWriter& Number(float value);
    JsonWriter& Number(double value);
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonWriter& Number(T value) {
        if constexpr (std::is_signed_v<T>)
            return Integer(static_cast<std::int64_t>(value));
        else
            return Unsigned(static_cast<std::uint64_t>(value));
    }
    /// A list of numbers on one line: [1, 2.5, 3].
    JsonWriter& Numbers(std::span<const float> values);
    JsonWriter& Value(Vec2 v);
    JsonWriter& Value(Vec3 v);

    /// Ends the document with a newline. Every object and array must be closed.
    void Finish();

  private:
    struct Level {
        bool object;
        bool empty = true;
        bool keyed = false;  ///< an object's key is written and waits for its value
    };

    JsonWriter& Integer(std::int64_t value);
    JsonWriter& Unsigned(std::uint64_t value);
    JsonWriter& Scalar(const std::string& text);
    void BeforeValue();
    void Open(bool object, char bracket);
    void Close(bool object, char bracket);
    void Indent();

    std::ostream& out;
    std::vector<Level> levels;
    bool done = false;  ///< the top-level value is written
};

}  // namespace scurry
