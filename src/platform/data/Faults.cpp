/*
 * Collects problems found in data files, each tagged with its file and JSON pointer. A Faults
 * object is a position in a file: At derives one for a child, and the derived positions append to
 * the same vector, which must outlive them.
 */
#include "platform/data/Faults.h"

#include <algorithm>

namespace scurry {

std::string Fault::ToString() const {
    std::string text = file + ": ";
    if (!pointer.empty()) text += pointer + ": ";
    if (severity == Severity::Warning) text += "warning: ";
    return text + message;
}

// One pass over the key, so the tilde of an added ~1 is not escaped again: a/b~c becomes a~1b~0c.
std::string EscapePointerKey(std::string_view key) {
    std::string escaped;
    escaped.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

Faults::Faults(std::vector<Fault>& faultSink, std::string fileName, std::string jsonPointer)
    : sink(&faultSink), file(std::move(fileName)), pointer(std::move(jsonPointer)) {}

void Faults::Error(std::string message) const {
    sink->push_back({Severity::Error, file, pointer, std::move(message)});
}

void Faults::Warning(std::string message) const {
    sink->push_back({Severity::Warning, file, pointer, std::move(message)});
}

// Leaves this position unchanged; from /items, the key a/b gives /items/a~1b.
Faults Faults::At(std::string_view key) const {
    return Faults(*sink, file, pointer + "/" + EscapePointerKey(key));
}

Faults Faults::At(std::size_t index) const {
    return Faults(*sink, file, pointer + "/" + std::to_string(index));
}

std::size_t CountErrors(const std::vector<Fault>& faults) {
    return static_cast<std::size_t>(std::count_if(faults.begin(), faults.end(), [](const Fault& f) {
        return f.severity == Severity::Error;
    }));
}

}  // namespace scurry
