// What the data checks find. Every fault names a file of the pack, a JSON pointer into it and what
// is wrong there; errors stop the game from starting, warnings do not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

enum class Severity { Error, Warning };

struct Fault {
    Severity severity = Severity::Error;
    std::string file;     ///< relative to the pack's folder, with '/' separators
    std::string pointer;  ///< JSON pointer ("/objects/0/name"); empty for the whole file
    std::string message;

    /// "file: /pointer: message", with "warning: " before the message of a warning.
    std::string ToString() const;
};

/// Escapes a JSON object key for use in a pointer ("a/b" becomes "a~1b").
std::string EscapePointerKey(std::string_view key);

/// A place in one file where checks report what they find. Cheap to copy; `At` narrows it to a
/// key or an element below, so a check only names the part it looked at.
class Faults {
  public:
    Faults(std::vector<Fault>& sink, std::string file, std::string pointer = {});

    void Error(std::string message) const;
    void Warning(std::string message) const;

    /// The value under `key` of the object here.
    Faults At(std::string_view key) const;
    /// Element `index` of the array here.
    Faults At(std::size_t index) const;

    const std::string& File() const { return file; }
    const std::string& Pointer() const { return pointer; }

  private:
    std::vector<Fault>* sink;
    std::string file;
    std::string pointer;
};

std::size_t CountErrors(const std::vector<Fault>& faults);

}  // namespace scurry
