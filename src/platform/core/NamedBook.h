// A book of named entries that code fills in before any data is loaded (the sprites' drawings,
// the procedural meshes' builders), so that data can name them: adding a name again replaces
// its entry, and the names keep the order they first came in.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scurry {

template <class T>
class NamedBook {
  public:
    void Add(std::string_view name, T entry) {
        for (auto& [known, existing] : entries) {
            if (known == name) {
                existing = std::move(entry);
                return;
            }
        }
        entries.emplace_back(std::string(name), std::move(entry));
        names.push_back(entries.back().first);
    }

    /// Null for a name that is not in the book.
    const T* Find(std::string_view name) const {
        for (const auto& [known, entry] : entries)
            if (known == name) return &entry;
        return nullptr;
    }

    std::span<const std::string_view> Names() const { return names; }

  private:
    // A deque keeps each name where it is, so the views in `names` stay valid.
    std::deque<std::pair<std::string, T>> entries;
    std::vector<std::string_view> names;
};

}  // namespace scurry
