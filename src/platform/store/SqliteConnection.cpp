#include "platform/store/SqliteConnection.h"

namespace scurry {

namespace {

// Long enough for another game process to finish a write (one fsync), short enough that a
// stuck one does not freeze the game for good.
constexpr int kBusyTimeoutMs = 5000;

// No declared type on value: SQLite keeps each value's own type (INTEGER or REAL), which is how
// one key holds one value with its type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preference ("
    "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM preference WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO preference (key, value) VALUES (?1, ?2)";
constexpr const char* kRemove = "DELETE FROM preference WHERE key = ?1";

// Resets the statement when the call is done with it, so it holds no read transaction open.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* prepared) : statement(prepared) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement;
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // A default string_view has a null data pointer, which SQLite would bind as NULL.
    const char* text = key.data() ? key.data() : "";
    sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

SqliteConnection::Opened SqliteConnection::Open(const std::string& name) {
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
    Opened opened;
    if (code != SQLITE_OK) {
        opened.failure = connection->Fail(opened.error);
        return opened;
    }
    opened.failure = connection->Prepare(opened.error);
    if (opened.failure == Failure::None) opened.connection = std::move(connection);
    return opened;
}

SqliteConnection::~SqliteConnection() {
    select.reset();
    upsert.reset();
    remove.reset();
    sqlite3_close(db);
}

SqliteConnection::Failure SqliteConnection::Prepare(std::string& error) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The integrity check is the first read of the file, so a file that is not a database at all
    // fails here. The schema is checked before the journal mode changes, so a file found
    // unusable is left byte for byte as it was.
    Failure failure = CheckIntegrity(error);
    if (failure == Failure::None) failure = Execute(kSchema, error);
    // A preference table of another shape fails to compile, and the file counts as unreadable.
    if (failure == Failure::None) failure = Compile(kSelect, select, error);
    if (failure == Failure::None) failure = Compile(kUpsert, upsert, error);
    if (failure == Failure::None) failure = Compile(kRemove, remove, error);
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"}) {
        if (failure == Failure::None) failure = Execute(sql, error);
    }
    return failure;
}

SqliteConnection::Failure SqliteConnection::Execute(const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(error);
    return Failure::None;
}

SqliteConnection::Failure SqliteConnection::CheckIntegrity(std::string& error) {
    Statement check;
    if (const Failure failure = Compile("PRAGMA integrity_check", check, error);
        failure != Failure::None)
        return failure;
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Fail(error);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict && std::string_view(verdict) == "ok") return Failure::None;
    error = std::string("integrity check failed: ") + (verdict ? verdict : "no verdict");
    return Failure::Unreadable;
}

SqliteConnection::Failure SqliteConnection::Compile(const char* sql, Statement& statement,
                                                    std::string& error) {
    sqlite3_stmt* compiled = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &compiled, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(compiled);
        return Fail(error);
    }
    statement.reset(compiled);
    return Failure::None;
}

SqliteConnection::Failure SqliteConnection::Fail(std::string& error) const {
    error = db ? sqlite3_errmsg(db) : "out of memory";
    const int primary = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_NOMEM;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Failure::Busy : Failure::Unreadable;
}

SqliteConnection::Stored SqliteConnection::Read(std::string_view key) {
    StatementUse use(select.get());
    BindKey(select.get(), key);
    Stored stored;
    const int code = sqlite3_step(select.get());
    if (code == SQLITE_DONE) return stored;
    if (code != SQLITE_ROW) {
        stored.error = sqlite3_errmsg(db);
        return stored;
    }
    switch (sqlite3_column_type(select.get(), 0)) {
        case SQLITE_INTEGER:
            stored.value = static_cast<std::int64_t>(sqlite3_column_int64(select.get(), 0));
            break;
        case SQLITE_FLOAT:
            stored.value = sqlite3_column_double(select.get(), 0);
            break;
        default:
            stored.error = "the stored value is neither an integer nor a number";
    }
    return stored;
}

std::string SqliteConnection::Write(std::string_view key, std::int64_t value) {
    StatementUse use(upsert.get());
    BindKey(upsert.get(), key);
    sqlite3_bind_int64(upsert.get(), 2, value);
    return RunWrite(upsert.get());
}

std::string SqliteConnection::Write(std::string_view key, double value) {
    StatementUse use(upsert.get());
    BindKey(upsert.get(), key);
    sqlite3_bind_double(upsert.get(), 2, value);
    return RunWrite(upsert.get());
}

std::string SqliteConnection::Erase(std::string_view key) {
    StatementUse use(remove.get());
    BindKey(remove.get(), key);
    return RunWrite(remove.get());
}

std::string SqliteConnection::RunWrite(sqlite3_stmt* statement) {
    // Outside an explicit transaction each statement is its own transaction, committed (and,
    // with synchronous FULL, synced) before sqlite3_step returns.
    if (sqlite3_step(statement) == SQLITE_DONE) return {};
    return sqlite3_errmsg(db);
}

}  // namespace scurry
