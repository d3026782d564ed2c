/*
 * Edits single values of a JSON document by replacing their slice of the original text. The
 * constructor has ParseJson accept the text, then Index runs SpanScanner over it to map each JSON
 * pointer to its value's byte range and kind. Readers and setters look pointers up in that map;
 * setters pass the new text to Replace, which changes the document and rebuilds the map, because
 * later offsets shift with each change. Nothing reaches the disk until Save.
 */
#include "platform/data/PackFileEdit.h"

#include "platform/data/Faults.h"
#include "platform/data/json/NumberText.h"
#include "platform/data/json/ParseJson.h"

#include <fstream>
#include <sstream>

namespace scurry {

namespace {

// Finds where each value of a document that ParseJson has already accepted begins and ends.
class SpanScanner {
  public:
    explicit SpanScanner(std::string_view document) : text(document) {}

    // `Visit(pointer, begin, end, kind, keys, size)` for every value, parents after children.
    template <class Visit>
    void Scan(const Visit& visit) {
        at = 0;
        Value("", visit);
    }

  private:
    void Skip() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
    }

    // Starts on the opening quote and returns the text with both quotes, so that Json::parse can
    // decode it. A backslash skips two characters, which keeps an escaped quote from ending the
    // string. The loop relies on the closing quote that an accepted document has.
    std::string_view QuotedString() {
        const std::size_t begin = at++;
        while (text[at] != '"')
            at += text[at] == '\\' ? 2 : 1;
        ++at;
        return text.substr(begin, at - begin);
    }

    // Visits the values inside this one first, then the value itself. For {"a": [5, 6]} the visits
    // are /a/0, /a/1, /a with size 2, then the empty pointer for the root with key a.
    template <class Visit>
    void Value(const std::string& pointer, const Visit& visit) {
        Skip();
        const std::size_t begin = at;
        std::vector<std::string> keys;
        std::size_t size = 0;
        char kind = text[at];
        if (kind == '{') {
            ++at;
            for (Skip(); text[at] != '}'; Skip()) {
                if (text[at] == ',') {
                    ++at;
                    // QuotedString must start on a quote, so blanks after a comma are skipped
                    // here; in arrays, Value skips them itself.
                    Skip();
                }
                // Keys are decoded before they go into a pointer, so an escaped spelling and a
                // plain one give the same pointer.
                std::string key = Json::parse(QuotedString()).get<std::string>();
                Skip();
                ++at;  // ':'
                Value(pointer + "/" + EscapePointerKey(key), visit);
                keys.push_back(std::move(key));
            }
            ++at;
        } else if (kind == '[') {
            ++at;
            for (Skip(); text[at] != ']'; Skip()) {
                if (text[at] == ',') ++at;
                Value(pointer + "/" + std::to_string(size++), visit);
            }
            ++at;
        } else if (kind == '"') {
            QuotedString();
        } else {
            // A number, true, false or null runs to the next delimiter, or to the end of the text
            // when it is the whole document.
            while (at < text.size() &&
                   std::string_view(",]} \n\r\t").find(text[at]) == std::string_view::npos)
                ++at;
        }
        visit(pointer, begin, at, kind, std::move(keys), size);
    }

    std::string_view text;
    std::size_t at = 0;
};

}  // namespace

PackFileEdit PackFileEdit::Open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream contents;
    // Inserting an empty buffer sets the fail state, so an empty file is refused here.
    if (!in || !(contents << in.rdbuf()) || in.bad())
        throw PackFileError(file.string() + ": cannot be read");
    return PackFileEdit(contents.str(), file.string());
}

PackFileEdit::PackFileEdit(std::string document, std::string fileName)
    : text(std::move(document)), name(std::move(fileName)) {
    std::vector<Fault> faults;
    if (!ParseJson(text, Faults(faults, name)) || CountErrors(faults) > 0)
        throw PackFileError(faults.front().ToString());
    Index();
}

void PackFileEdit::Index() {
    spans.clear();
    SpanScanner(text).Scan([this](const std::string& pointer, std::size_t begin, std::size_t end,
                                  char first, std::vector<std::string> keys, std::size_t size) {
        // Number is what remains in accepted JSON once the other first characters are ruled out: a
        // digit or a minus sign.
        Kind kind = Kind::Number;
        if (first == '{') kind = Kind::Object;
        if (first == '[') kind = Kind::Array;
        if (first == '"') kind = Kind::String;
        if (first == 't' || first == 'f') kind = Kind::Bool;
        if (first == 'n') kind = Kind::Null;
        spans[pointer] = Span{begin, end, kind, std::move(keys), size};
    });
}

const PackFileEdit::Span* PackFileEdit::Find(std::string_view pointer) const {
    const auto found = spans.find(pointer);
    return found == spans.end() ? nullptr : &found->second;
}

std::string_view PackFileEdit::SpanText(const Span& span) const {
    return std::string_view(text).substr(span.begin, span.end - span.begin);
}

bool PackFileEdit::Has(std::string_view pointer) const {
    return Find(pointer) != nullptr;
}

std::optional<double> PackFileEdit::Number(std::string_view pointer) const {
    const Span* span = Find(pointer);
    if (span == nullptr || span->kind != Kind::Number) return std::nullopt;
    return Json::parse(SpanText(*span)).get<double>();
}

std::optional<std::string> PackFileEdit::String(std::string_view pointer) const {
    const Span* span = Find(pointer);
    if (span == nullptr || span->kind != Kind::String) return std::nullopt;
    return Json::parse(SpanText(*span)).get<std::string>();
}

std::optional<bool> PackFileEdit::Bool(std::string_view pointer) const {
    const Span* span = Find(pointer);
    if (span == nullptr || span->kind != Kind::Bool) return std::nullopt;
    return SpanText(*span) == "true";
}

std::vector<std::string> PackFileEdit::Keys(std::string_view pointer) const {
    const Span* span = Find(pointer);
    return span != nullptr ? span->keys : std::vector<std::string>();
}

std::size_t PackFileEdit::Size(std::string_view pointer) const {
    const Span* span = Find(pointer);
    return span != nullptr && span->kind == Kind::Array ? span->size : 0;
}

const PackFileEdit::Span& PackFileEdit::Expect(std::string_view pointer, Kind kind,
                                               std::string_view kindName) const {
    const Span* span = Find(pointer);
    if (span == nullptr)
        throw PackFileError(name + ": " + std::string(pointer) + ": no such value");
    if (span->kind != kind)
        throw PackFileError(name + ": " + std::string(pointer) + ": is not " +
                            std::string(kindName));
    return *span;
}

// The callers' `span` refers into the map that Index clears, so it must not be used after that
// call. Identical text returns early and leaves `changed` as it was.
void PackFileEdit::Replace(const Span& span, const std::string& replacement) {
    if (SpanText(span) == replacement) return;
    text.replace(span.begin, span.end - span.begin, replacement);
    changed = true;
    // Offsets after the change have moved; the files are small enough to scan again.
    Index();
}

void PackFileEdit::SetNumber(std::string_view pointer, double value) {
    const Span& span = Expect(pointer, Kind::Number, "a number");
    const double old = Json::parse(SpanText(span)).get<double>();
    // A value that a float can hold exactly is also compared as a float. With 0.1 in the file and
    // the float 0.1 passed in, widened to about 0.1000000015, the doubles differ but the floats
    // match, so the text stays.
    const bool isFloat = static_cast<double>(static_cast<float>(value)) == value;
    if (old == value || (isFloat && static_cast<float>(old) == static_cast<float>(value))) return;
    Replace(span, NumberText(value));
}

void PackFileEdit::SetString(std::string_view pointer, std::string_view value) {
    const Span& span = Expect(pointer, Kind::String, "a string");
    // Decoded text is compared, so a string with the same content but other escapes is left alone.
    if (Json::parse(SpanText(span)).get<std::string>() == value) return;
    // Invalid UTF-8 becomes the replacement character instead of making dump throw.
    Replace(span, Json(std::string(value)).dump(-1, ' ', false, Json::error_handler_t::replace));
}

void PackFileEdit::SetBool(std::string_view pointer, bool value) {
    Replace(Expect(pointer, Kind::Bool, "a boolean"), value ? "true" : "false");
}

void PackFileEdit::SetNull(std::string_view pointer) {
    const Span* span = Find(pointer);
    if (span == nullptr)
        throw PackFileError(name + ": " + std::string(pointer) + ": no such value");
    Replace(*span, "null");
}

void PackFileEdit::Save(const std::filesystem::path& file) const {
    std::filesystem::path temporary = file;
    temporary += ".writing";
    {
        // The inner scope closes the stream before the rename, and the explicit flush brings out
        // write errors while they can still be reported.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush())
            throw PackFileError(file.string() + ": cannot be written");
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw PackFileError(file.string() + ": cannot be written");
    }
}

}  // namespace scurry
