/*
 * Keeps preferences in an SQLite file and falls back to a database in memory when that file cannot
 * be used. The constructor does all the deciding: Open asks Inspect what lies at the path, then
 * opens it, copies it, moves it aside or refuses it by throwing. Once construction succeeds,
 * connection is set, and the getters and setters use it without a null check. Failures after that
 * are passed to warn and do not throw: a failed read counts as a missing value.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include "platform/store/SqliteConnection.h"
#include "platform/store/UtcTimestamp.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <optional>
#include <string>

namespace scurry {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLostThisSession = "; changes this session will not be saved";

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Looks at the name itself and does not follow a link, so a dangling symbolic link still counts as
// taken.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Extends the file name as text, giving "prefs.sqlite-wal"; the path operator / would add a folder
// level instead.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

// SQLite keeps a write-ahead log and its index beside the file; they travel with it.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// The companions' names must be free too, because a rename replaces a file that already has the
// new name.
bool NameIsFree(const fs::path& candidate) {
    if (Exists(candidate)) return false;
    for (const char* companion : kCompanions) {
        if (Exists(WithSuffix(candidate, companion))) return false;
    }
    return true;
}

// Renames file (and its companions) to the first free "<file>.broken-<time>[-n]". Returns the
// new name, or nothing with error set.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const std::string stem =
        file.string() + ".broken-" + CompactUtcTimestamp(std::chrono::system_clock::now());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // The first try is the bare stem, the second ends in "-1", the last in "-999".
        const fs::path candidate(attempt == 0 ? stem : stem + "-" + std::to_string(attempt));
        if (!NameIsFree(candidate)) continue;
        std::error_code renameError;
        fs::rename(file, candidate, renameError);
        // Returning here leaves the companions where they are, still beside the file they belong
        // to.
        if (renameError) {
            error = renameError.message();
            return std::nullopt;
        }
        for (const char* companion : kCompanions) {
            if (!Exists(WithSuffix(file, companion))) continue;
            fs::rename(WithSuffix(file, companion), WithSuffix(candidate, companion), renameError);
        }
        return candidate;
    }
    error = "no free name beside it";
    return std::nullopt;
}

std::unique_ptr<SqliteConnection> MustOpenInMemory() {
    auto opened = SqliteConnection::Open(":memory:");
    // An in-memory database fails to open only when memory has run out.
    if (!opened.connection) throw std::bad_alloc();
    return std::move(opened.connection);
}

}  // namespace

// The members must be set before Open runs, since it reads file and place and may call warn. A
// refused file makes the constructor throw, so no store exists then.
SqlitePreferenceStore::SqlitePreferenceStore(fs::path storeFile, WarningSink warnings,
                                             Place storePlace)
    : file(std::move(storeFile)), warn(std::move(warnings)), place(storePlace) {
    // Always absolute, so a name like ":memory:" or "file:x" reaches SQLite as a plain path.
    std::error_code error;
    fs::path absolute = fs::absolute(this->file, error);
    if (!error) this->file = std::move(absolute);
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

fs::path SqlitePreferenceStore::DefaultPath() {
    return DefaultPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// An unset, empty or relative xdgDataHome is passed over. With "/data" the result is
// "/data/scurry/prefs.sqlite"; with only a home of "/home/u" it is
// "/home/u/.local/share/scurry/prefs.sqlite". With neither, the name is relative and the
// constructor resolves it against the working directory.
fs::path SqlitePreferenceStore::DefaultPath(const char* xdgDataHome, const char* home) {
    const fs::path name = fs::path("scurry") / "prefs.sqlite";
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / name;
    if (home && *home) return fs::path(home) / ".local" / "share" / name;
    return "prefs.sqlite";
}

// Either returns with connection set or throws through Refuse.
void SqlitePreferenceStore::Open() {
    const FileKind kind = Inspect(file);
    switch (kind) {
        case FileKind::Folder:
        case FileKind::Special:
            return Refuse(kind == FileKind::Folder ? "is a folder" : "is not a regular file");
        case FileKind::Missing:
            return OpenNew();
        case FileKind::Ours:
            return OpenOurs();
        case FileKind::Unreadable:
        case FileKind::NotSqlite:
        case FileKind::Foreign:
            break;
    }
    // Nothing but the game's files lives in its own folder, so a file there that is not a save
    // of ours is kept aside, whole. Anywhere else it belongs to someone else: leave it alone.
    const char* what = kind == FileKind::Unreadable  ? "cannot be read"
                       : kind == FileKind::NotSqlite ? "is not a preference file"
                                                     : "is another program's database";
    if (place != Place::GameFolder) return Refuse(what);
    MoveAsideAndStartAfresh(Quoted(file) + " " + what);
}

// Classifies the path without changing it. The status follows links, so a dangling link counts as
// Missing, and a path whose status cannot be read ends up as Special.
SqlitePreferenceStore::FileKind SqlitePreferenceStore::Inspect(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return FileKind::Missing;
    if (fs::is_directory(status)) return FileKind::Folder;
    if (!fs::is_regular_file(status)) return FileKind::Special;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileKind::Unreadable;
    // The SQLite header: its magic string, and the application id at byte 68, big-endian.
    char header[100] = {};
    in.read(header, sizeof header);
    const std::streamsize length = in.gcount();
    if (length == 0) return FileKind::Missing;  // SQLite takes an empty file as a new database
    // The 16 bytes compared are the 15 characters and their closing zero. At least 72 bytes are
    // needed because the id fills bytes 68 to 71.
    if (length < 72 || std::memcmp(header, "SQLite format 3", 16) != 0) return FileKind::NotSqlite;
    std::uint32_t id = 0;
    // Bytes 53 43 52 59 (hex) build up as 0x53, 0x5343, 0x534352, 0x53435259, which is
    // kApplicationId. The cast stops a byte of 0x80 or more from being sign-extended over the ones
    // before it.
    for (int i = 68; i < 72; ++i)
        id = id << 8 | static_cast<unsigned char>(header[i]);
    if (id == SqliteConnection::kApplicationId) return FileKind::Ours;
    // Saves written before files were marked carry no id and hold our table alone.
    if (id == 0 && SqliteConnection::HoldsOnlyPreferences(path.string())) return FileKind::Ours;
    return FileKind::Foreign;
}

void SqlitePreferenceStore::OpenNew() {
    std::error_code folderError;
    fs::create_directories(file.parent_path(), folderError);
    if (folderError) {
        return OpenInMemory("cannot create the folder " + Quoted(file.parent_path()) + " (" +
                            folderError.message() + ")");
    }
    if (auto problem = OpenFile()) OpenInMemory("cannot create " + *problem);
}

// Place is not consulted here: a damaged file that carries our mark is moved aside wherever it
// lies. Writable comes first because opening also writes the mark, so a sound but write-protected
// save could fail to open and be taken for a damaged one.
void SqlitePreferenceStore::OpenOurs() {
    if (!Writable(file)) return OpenReadOnly();
    // Ours but damaged: kept aside for whoever wants to look at it.
    if (auto problem = OpenFile()) MoveAsideAndStartAfresh("cannot read " + *problem);
}

// Returns nothing when connection is set, which includes the busy case, where it is a database in
// memory. Otherwise returns the quoted name and reason, for the caller to put "cannot create" or
// "cannot read" in front. Handling Busy here keeps a file that another process holds from being
// moved aside as damaged.
std::optional<std::string> SqlitePreferenceStore::OpenFile() {
    auto opened = SqliteConnection::Open(file.string());
    if (opened.connection) {
        connection = std::move(opened.connection);
        return std::nullopt;
    }
    std::string problem = Quoted(file) + " (" + opened.error + ")";
    if (opened.failure != SqliteConnection::Failure::Busy) return problem;
    OpenInMemory(problem + " is held by another program");
    return std::nullopt;
}

bool SqlitePreferenceStore::Writable(const fs::path& path) {
    // SQLite writes the file and, for its journal, new files beside it.
    return access(path.c_str(), W_OK) == 0 && access(path.parent_path().c_str(), W_OK) == 0;
}

// Loads the save into memory, so sets and deletes work as usual but last only as long as this
// object.
void SqlitePreferenceStore::OpenReadOnly() {
    auto copy = SqliteConnection::OpenCopy(file.string());
    if (!copy.connection) {
        return OpenInMemory("cannot read " + Quoted(file) + " (" + copy.error + ")");
    }
    connection = std::move(copy.connection);
    warn("preferences: " + Quoted(file) +
         " cannot be written; its values are loaded, but changes this session will not be kept");
}

// The move must come first, or opening the same name would find the old file again. Each way out
// gives one warning. If the new file cannot be created, the old one stays under its new name.
void SqlitePreferenceStore::MoveAsideAndStartAfresh(const std::string& problem) {
    std::string moveError;
    const auto moved = MoveAside(file, moveError);
    if (!moved) {
        return OpenInMemory(problem + ", and it cannot be moved aside (" + moveError + ")");
    }
    auto fresh = SqliteConnection::Open(file.string());
    if (!fresh.connection) {
        return OpenInMemory(problem + "; moved it to " + Quoted(*moved) +
                            " but cannot create a new one (" + fresh.error + ")");
    }
    connection = std::move(fresh.connection);
    warn("preferences: " + problem + "; moved it to " + Quoted(*moved) +
         " and starting from defaults");
}

void SqlitePreferenceStore::Refuse(const std::string& what) const {
    throw PreferenceFileRefused("preferences: " + Quoted(file) + " " + what +
                                "; it was left untouched (name a file of the game's own)");
}

// The reason starts the sentence and kLostThisSession ends it, so why carries no closing
// punctuation. The warning goes out before the open, which can throw.
void SqlitePreferenceStore::OpenInMemory(std::string_view why) {
    warn("preferences: " + std::string(why) + kLostThisSession);
    connection = MustOpenInMemory();
}

// A missing key, a failed read and a stored float all leave no integer to find, so each gives the
// default. So does 2147483648, one above the largest 32-bit int.
int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto stored = connection->Read(key);
    if (!stored.error.empty()) WarnFailed("read", key, stored.error);
    const auto* value = std::get_if<std::int64_t>(&stored.value);
    // Only another program could have stored an integer wider than ours.
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*value);
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto stored = connection->Read(key);
    if (!stored.error.empty()) WarnFailed("read", key, stored.error);
    const auto* value = std::get_if<double>(&stored.value);
    return value ? static_cast<float>(*value) : defaultValue;
}

// A failed read holds no value, so after the warning the answer is false, as for a missing key.
bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    const auto stored = connection->Read(key);
    if (!stored.error.empty()) WarnFailed("read", key, stored.error);
    return !std::holds_alternative<std::monostate>(stored.value);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    // The explicit widening picks the integer overload; a plain int would be ambiguous between it
    // and the double one.
    const std::string error = connection->Write(key, std::int64_t{value});
    if (!error.empty()) WarnFailed("save", key, error);
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite turns a NaN into NULL, which the value column does not accept. Stopping here gives a
    // clearer message and keeps the value stored before.
    if (std::isnan(value)) return WarnFailed("save", key, "NaN is not a storable number");
    // Widening to double is exact, so the float reads back bit for bit.
    const std::string error = connection->Write(key, static_cast<double>(value));
    if (!error.empty()) WarnFailed("save", key, error);
}

// A missing key matches no row, which SQLite reports as success, so nothing is warned.
void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    const std::string error = connection->Erase(key);
    if (!error.empty()) WarnFailed("delete", key, error);
}

// Asks the connection in use: "wal" for a file, "memory" after a fallback or for a read-only copy.
std::string SqlitePreferenceStore::JournalMode() const {
    return connection->Setting(SqliteConnection::Pragma::JournalMode);
}

// SQLite answers with a number as text; FULL, which the connection sets, reads "2".
std::string SqlitePreferenceStore::SynchronousLevel() const {
    return connection->Setting(SqliteConnection::Pragma::Synchronous);
}

// The id comes back in decimal, "1396920921", also for a database in memory, which is marked the
// same way.
std::string SqlitePreferenceStore::ApplicationId() const {
    return connection->Setting(SqliteConnection::Pragma::ApplicationId);
}

// Warns on each failing call, with no limit on repeats.
void SqlitePreferenceStore::WarnFailed(std::string_view action, std::string_view key,
                                       std::string_view error) const {
    warn("preferences: cannot " + std::string(action) + " '" + std::string(key) + "' in " +
         Quoted(file) + " (" + std::string(error) + ")");
}

}  // namespace scurry
