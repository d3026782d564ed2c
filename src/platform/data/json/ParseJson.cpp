#include "platform/data/json/ParseJson.h"

#include <algorithm>
#include <set>
#include <vector>

namespace scurry {

namespace {

constexpr std::size_t kMaxQuoted = 60;

/// Builds the document as nlohmann's own parser does, but keeps the position of the first error
/// instead of throwing, whatever kind of error it is (a syntax error, a number too large...), and
/// reports a key written twice in one object, which nlohmann would let the last one win silently.
class DocumentBuilder {
  public:
    DocumentBuilder(Json& result, const Faults& faults) : dom(result, false), root(faults) {}

    bool null() { return Value() && dom.null(); }
    bool boolean(bool value) { return Value() && dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) {
        return Value() && dom.number_integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Value() && dom.number_unsigned(value);
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Value() && dom.number_float(value, text);
    }
    bool string(Json::string_t& value) { return Value() && dom.string(value); }
    bool binary(Json::binary_t& value) { return Value() && dom.binary(value); }
    bool start_object(std::size_t size) { return Open(false) && dom.start_object(size); }
    bool key(Json::string_t& value) {
        Level& object = levels.back();
        object.key = value;
        if (!object.keys.insert(value).second)
            Here().Error("key " + Quote(value) + " is written twice in this object");
        return dom.key(value);
    }
    bool end_object() {
        levels.pop_back();
        return dom.end_object();
    }
    bool start_array(std::size_t size) { return Open(true) && dom.start_array(size); }
    bool end_array() {
        levels.pop_back();
        return dom.end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& error) {
        errorPosition = position;
        errorText = error.what();
        return false;
    }

    std::size_t errorPosition = 0;
    std::string errorText;

  private:
    // An open object or array. The pointer to it is built only when a fault needs it, so an
    // open level costs the same however deep it lies.
    struct Level {
        bool array;
        std::size_t count = 0;  // elements begun so far, for an array
        std::string key;        // the key being read, for an object
        std::set<std::string> keys;
    };

    /// Where the value being read now sits: the element or key last begun at every level.
    Faults Here() const {
        Faults at = root;
        for (const Level& level : levels)
            at = level.array ? at.At(level.count - 1) : at.At(level.key);
        return at;
    }
    bool Value() {
        if (!levels.empty() && levels.back().array) ++levels.back().count;
        return true;
    }
    bool Open(bool array) {
        Value();
        levels.push_back({array, 0, {}, {}});
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom;
    Faults root;
    std::vector<Level> levels;
};

/// nlohmann's message without its "[json.exception...] " tag and its own position.
std::string Reason(std::string text) {
    if (text.starts_with("[json.exception.")) text.erase(0, text.find("] ") + 2);
    if (text.starts_with("parse error")) {
        std::size_t colon = text.find(": ");
        text.erase(0, colon == std::string::npos ? text.size() : colon + 2);
    }
    return text;
}

// The offset of the bracket that opens a level deeper than kMaxNesting, or npos. A plain scan of
// the text, so a file nested far too deep is refused before anything is built for it.
std::size_t TooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string Where(std::string_view text, std::size_t position) {
    const std::size_t at = std::min(position > 0 ? position - 1 : 0, text.size());
    const std::string_view before = text.substr(0, at);
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, const Faults& faults) {
    if (const std::size_t deep = TooDeep(text); deep != std::string_view::npos) {
        faults.Error("invalid JSON at " + Where(text, deep + 1) + ": nested deeper than " +
                     std::to_string(kMaxNesting) + " levels");
        return std::nullopt;
    }
    Json document;
    DocumentBuilder builder(document, faults);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return document;
    faults.Error("invalid JSON at " + Where(text, builder.errorPosition) + ": " +
                 Reason(builder.errorText));
    return std::nullopt;
}

std::string_view KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

std::string Article(std::string_view typeName) {
    const bool vowel = !typeName.empty() &&
                       std::string_view("AEIOUaeiou").find(typeName[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(typeName);
}

std::string Quote(std::string_view text) {
    if (text.size() <= kMaxQuoted) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kMaxQuoted)) + "...'";
}

}  // namespace scurry
