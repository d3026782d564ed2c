// One JSON file of a pack, opened to change some of its values in place, as a tool that writes
// designer data back does (--reanchor-tweens --write). Everything else in the text stays byte
// for byte (key order, spacing, line breaks, how the other numbers are written), so a diff of
// the saved file shows only the values that changed. Values are named by JSON pointer
// ("/2/fields/from/0"), the same pointers the loader's faults name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

/// A file that cannot be read, is not JSON or has no value where a change points: one line,
/// "file: what is wrong" or "file: /pointer: what is wrong".
class PackFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PackFileEdit {
  public:
    /// Reads `file`; throws PackFileError when it cannot be read or is not JSON.
    static PackFileEdit Open(const std::filesystem::path& file);
    /// The same over `text` in memory; `name` stands for the file in messages.
    PackFileEdit(std::string text, std::string name);

    // Reading. Nothing (or empty) when there is no value at `pointer` or it is of another kind.
    bool Has(std::string_view pointer) const;
    std::optional<double> Number(std::string_view pointer) const;
    std::optional<std::string> String(std::string_view pointer) const;
    std::optional<bool> Bool(std::string_view pointer) const;
    /// The keys of the object at `pointer`, in the file's order.
    std::vector<std::string> Keys(std::string_view pointer) const;
    /// The number of elements of the array at `pointer`.
    std::size_t Size(std::string_view pointer) const;

    // Changing a value that is there, keeping its kind; throws PackFileError naming the pointer
    // otherwise. A number equal to the one written (as a double, or as a float for a value that
    // is a float's) leaves its text alone: "2.50" stays "2.50".
    void SetNumber(std::string_view pointer, double value);
    void SetString(std::string_view pointer, std::string_view text);
    void SetBool(std::string_view pointer, bool value);
    /// Empties a value of any kind: a reference a tool clears, say.
    void SetNull(std::string_view pointer);

    bool Changed() const { return changed; }
    const std::string& Text() const { return text; }
    /// Writes the text to `file` through a temporary file beside it, so that a failed write
    /// leaves the old file whole; throws PackFileError.
    void Save(const std::filesystem::path& file) const;

  private:
    enum class Kind { Object, Array, String, Number, Bool, Null };
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
        Kind kind = Kind::Null;
        std::vector<std::string> keys;  ///< an object's, in order
        std::size_t size = 0;           ///< an array's elements
    };

    const Span* Find(std::string_view pointer) const;
    const Span& Expect(std::string_view pointer, Kind kind, std::string_view kindName) const;
    std::string_view SpanText(const Span& span) const;
    void Replace(const Span& span, const std::string& replacement);
    void Index();

    std::string text;
    std::string name;
    std::map<std::string, Span, std::less<>> spans;
    bool changed = false;
};

}  // namespace scurry
