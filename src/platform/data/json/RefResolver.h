// Private to the loader: pointing the noted references at their targets, once every object and
// asset of the pack exists.
#pragma once

#include "platform/data/json/FieldReader.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace scurry {

/// Every asset of the pack by name, with the type name that messages call it by.
class AssetIndex {
  public:
    void Add(const Asset& asset, std::string_view typeName);

    struct Entry {
        const Asset* asset;
        std::string_view typeName;
    };
    std::vector<Entry> Named(std::string_view name) const;

    /// Notes an asset whose file could not be read (by its file name when its own is unknown):
    /// references to it are not reported again, the file's own fault says it all.
    void AddUnreadable(std::string name) { unreadable.insert(std::move(name)); }
    bool IsUnreadable(std::string_view name) const { return unreadable.contains(name); }

  private:
    std::multimap<std::string, Entry, std::less<>> entries;
    std::set<std::string, std::less<>> unreadable;
};

/// Points `ref` at its target, or reports why it cannot.
void ResolveRef(const PendingRef& ref, const AssetIndex& assets);

}  // namespace scurry
