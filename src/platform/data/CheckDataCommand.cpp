/*
 * Loads a pack, prints its faults and maps the outcome to an exit code; a null pack decides
 * failure, so warnings alone still give 0.
 */
#include "platform/data/CheckDataCommand.h"

#include <string>

namespace scurry {

namespace {

// Appends a bare s unless count is 1, so 0 gives "0 scenes"; the noun must have a regular plural.
std::string Count(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

int CheckDataCommand(const std::filesystem::path& folder, const DataTypes& types,
                     std::ostream& out) {
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as no folder instead of
    // throwing.
    if (!std::filesystem::is_directory(folder, error)) {
        out << folder.string() << ": no such folder; give --check-data the folder of a pack\n";
        return 2;
    }
    DataPack::LoadResult result = DataPack::Load(folder, types);
    for (const Fault& fault : result.faults)
        out << fault.ToString() << '\n';
    if (!result.pack) {
        out << folder.string() << ": " << Count(CountErrors(result.faults), "error")
            << ", the game would not start\n";
        return 2;
    }
    const DataPack& pack = *result.pack;
    out << "data OK: " << Count(pack.SceneCount(), "scene") << ", "
        << Count(pack.TemplateCount(), "template") << ", " << Count(pack.RecordCount(), "record")
        << ", " << Count(pack.TextCount(), "text") << '\n';
    return 0;
}

}  // namespace scurry
