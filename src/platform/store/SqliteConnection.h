// One open preference database and its prepared statements. Private to the store library: the
// only header of the engine besides its .cpp files that sees SQLite.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace scurry {

class SqliteConnection {
  public:
    /// Why an open failed: Busy means another process holds the file, Unreadable that the file
    /// is not a preference database we can use (garbage, corrupt, wrong schema, no access).
    enum class Failure { None, Busy, Unreadable };

    struct Opened {
        std::unique_ptr<SqliteConnection> connection;  // null on failure
        Failure failure = Failure::None;
        std::string error;
    };

    /// A value as SQLite typed it; monostate when the key is missing.
    using Value = std::variant<std::monostate, std::int64_t, double>;

    struct Stored {
        Value value;
        std::string error;  // empty on success
    };

    /// The mark in the header of every preference file the game writes ("SCRY").
    static constexpr std::uint32_t kApplicationId = 0x53435259;

    /// Opens name (a path, or ":memory:"), checks its integrity, prepares the schema and marks
    /// the file as ours.
    static Opened Open(const std::string& name);
    /// Copies the database in the file name into memory without writing to the file or beside
    /// it, for a save the player cannot write. The copy is prepared as Open prepares a file.
    static Opened OpenCopy(const std::string& name);
    /// True when the file name is a sound SQLite database holding our preference table and
    /// nothing else: a save written before files were marked.
    static bool HoldsOnlyPreferences(const std::string& name);

    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// The settings that make every set durable, read back from the open file.
    enum class Pragma { JournalMode, Synchronous, ApplicationId };
    std::string Setting(Pragma pragma);

    Stored Read(std::string_view key);
    /// Each write commits on its own; returns SQLite's message on failure, else empty.
    std::string Write(std::string_view key, std::int64_t value);
    std::string Write(std::string_view key, double value);
    std::string Erase(std::string_view key);

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    explicit SqliteConnection(sqlite3* handle) : db(handle) {}

    static Opened Finish(std::unique_ptr<SqliteConnection> connection);
    Failure Prepare(std::string& error);
    Failure PrepareOnce(std::string& error);
    Failure SwitchToWal(std::string& error);
    std::string QueryText(const char* sql);
    Failure Execute(const char* sql, std::string& error);
    Failure CheckIntegrity(std::string& error);
    Failure Compile(const char* sql, Statement& statement, std::string& error);
    Failure Fail(std::string& error) const;
    std::string RunWrite(sqlite3_stmt* statement);

    sqlite3* db;
    Statement select;
    Statement upsert;
    Statement remove;
};

}  // namespace scurry
