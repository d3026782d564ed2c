// The preference store the game ships with: one SQLite file in the player's data folder.
#pragma once

#include "platform/store/PreferenceStore.h"
#include "platform/store/WarningSink.h"

#include <filesystem>
#include <memory>

namespace scurry {

class SqliteConnection;

/// Preferences in one SQLite file. Every set is its own committed transaction (WAL journal,
/// synchronous FULL), so a crash or a kill right after a set never loses it. Several processes
/// may share one file: a busy file is waited for, up to a few seconds per call.
///
/// Opening never fails. A missing folder is created. A file that is not a readable preference
/// database is renamed to "<file>.broken-<UTC time>" (never over an existing file), one warning
/// names the new file, and the store starts empty. When no file can be used at all, one warning
/// says so and the store keeps its values in memory for this session only.
///
/// SQLite has no NaN: setting a NaN float warns and leaves the old value.
class SqlitePreferenceStore final : public PreferenceStore {
  public:
    /// Opens or creates file. warn receives every warning, from this call on, for as long as
    /// the store lives.
    explicit SqlitePreferenceStore(std::filesystem::path file, WarningSink warn = WarnToStderr);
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

  private:
    void Open();
    void OpenInMemory(std::string_view why);
    void WarnFailed(std::string_view action, std::string_view key, std::string_view error) const;

    std::filesystem::path file;
    WarningSink warn;
    std::unique_ptr<SqliteConnection> connection;
};

}  // namespace scurry
