// The preference store the game ships with: one SQLite file in the player's data folder.
#pragma once

#include "platform/store/PreferenceStore.h"
#include "platform/store/WarningSink.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace scurry {

class SqliteConnection;

/// A preference file the store will not touch: a folder, a special file, or a file that is not
/// a save of the game's, named by the player outside the game's own folder. The message names
/// the file and says why.
class PreferenceFileRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Preferences in one SQLite file. Every set is its own committed transaction (WAL journal,
/// synchronous FULL), so a crash or a kill right after a set never loses it. Several processes
/// may share one file: a busy file is waited for, up to a few seconds per call.
///
/// The store marks its files (SQLite's application id) and recognises them; a database from
/// before the mark holding our table alone counts as ours. It writes, renames and converts
/// nothing else:
/// - a folder or a special file is refused (PreferenceFileRefused), untouched;
/// - a file that is not ours (not SQLite, another program's database, unreadable) is refused
///   untouched, unless it lies in the game's own folder (Place::GameFolder), where nothing else
///   lives: there it is renamed to "<file>.broken-<UTC time>" (never over an existing file), one
///   warning names the new name, and the store starts empty;
/// - a file of ours that is damaged is renamed the same way, wherever it lies;
/// - a file of ours that cannot be written (it or its folder read-only) is read into memory and
///   one warning says that changes this session will not be kept.
/// A missing folder is created. When no file can be used at all, one warning says so and the
/// store keeps its values in memory for this session only.
///
/// SQLite has no NaN: setting a NaN float warns and leaves the old value.
class SqlitePreferenceStore final : public PreferenceStore {
  public:
    /// Where the file lies: in the game's own data folder, or wherever the player named it.
    enum class Place { GameFolder, NamedByPlayer };

    /// Opens or creates file. warn receives every warning, from this call on, for as long as
    /// the store lives. Throws PreferenceFileRefused for a file it will not touch.
    explicit SqlitePreferenceStore(std::filesystem::path file, WarningSink warn = WarnToStderr,
                                   Place place = Place::NamedByPlayer);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    /// $XDG_DATA_HOME/scurry/prefs.sqlite, else ~/.local/share/scurry/prefs.sqlite.
    static std::filesystem::path DefaultPath();
    /// DefaultPath from the given variables (nullptr when unset). A relative or empty
    /// XDG_DATA_HOME is ignored; with no usable variable the file is prefs.sqlite in the
    /// current folder.
    static std::filesystem::path DefaultPath(const char* xdgDataHome, const char* home);

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;

    /// The open file's journal mode ("wal") and synchronous level ("2", FULL), read back from
    /// SQLite: what makes every set survive a crash.
    std::string JournalMode() const;
    std::string SynchronousLevel() const;
    /// The mark in the file's header; SqliteConnection::kApplicationId for a file of ours.
    std::string ApplicationId() const;

  private:
    enum class FileKind { Missing, Folder, Special, Unreadable, NotSqlite, Foreign, Ours };

    static FileKind Inspect(const std::filesystem::path& path);
    static bool Writable(const std::filesystem::path& path);
    void Open();
    void OpenNew();
    void OpenOurs();
    /// Opens the file itself. Nothing when it opened, or when another program holds it (the
    /// store is then in memory); otherwise why it could not, for the caller to act on.
    std::optional<std::string> OpenFile();
    void OpenReadOnly();
    void MoveAsideAndStartAfresh(const std::string& problem);
    [[noreturn]] void Refuse(const std::string& what) const;
    void OpenInMemory(std::string_view why);
    void WarnFailed(std::string_view action, std::string_view key, std::string_view error) const;

    std::filesystem::path file;
    WarningSink warn;
    Place place;
    std::unique_ptr<SqliteConnection> connection;
};

}  // namespace scurry
