#include "platform/store/SqliteConnection.h"

#include <chrono>
#include <thread>

namespace scurry {

namespace {

// Long enough for another game process to finish a write (one fsync), short enough that a
// stuck one does not freeze the game for good.
constexpr int kBusyTimeoutMs = 5000;
constexpr std::chrono::milliseconds kBusyRetryPause{5};

// No declared type on value: SQLite keeps each value's own type (INTEGER or REAL), which is how
// one key holds one value with its type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preference ("
    "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM preference WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO preference (key, value) VALUES (?1, ?2)";
constexpr const char* kRemove = "DELETE FROM preference WHERE key = ?1";
constexpr const char* kMarkAsOurs = "PRAGMA application_id = 1396920921";
static_assert(SqliteConnection::kApplicationId == 1396920921);

// Copies the whole database found at source (opened with flags) into destination.
int CopyDatabase(const char* source, int flags, sqlite3* destination) {
    sqlite3* from = nullptr;
    int code = sqlite3_open_v2(source, &from, flags, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(destination, "main", from, "main");
        code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(destination);
        if (backup) sqlite3_backup_finish(backup);
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_close(from);
    return code;
}

// A path as an SQLite file URI: the characters a URI gives a meaning to are escaped, so the
// name is taken as it stands.
std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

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
    if (code != SQLITE_OK) {
        Opened opened;
        opened.failure = connection->Fail(opened.error);
        return opened;
    }
    return Finish(std::move(connection));
}

SqliteConnection::Opened SqliteConnection::OpenCopy(const std::string& name) {
    sqlite3* memory = nullptr;
    int code = sqlite3_open(":memory:", &memory);
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(memory));
    // A plain read-only open also reads a write-ahead log left beside the file. A read-only
    // folder can refuse the lock file that needs; the file opened as immutable still reads.
    if (code == SQLITE_OK) code = CopyDatabase(name.c_str(), SQLITE_OPEN_READONLY, memory);
    if (code != SQLITE_OK) {
        const std::string uri = FileUri(name) + "?immutable=1";
        code = CopyDatabase(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, memory);
    }
    if (code != SQLITE_OK) {
        Opened opened;
        opened.failure = Failure::Unreadable;
        opened.error = sqlite3_errstr(code);
        return opened;
    }
    return Finish(std::move(connection));
}

bool SqliteConnection::HoldsOnlyPreferences(const std::string& name) {
    sqlite3* db = nullptr;
    const std::string uri = FileUri(name) + "?immutable=1";
    bool only = false;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        SqliteConnection connection(db);
        std::string ignored;
        only = connection.QueryText("SELECT group_concat(name, ',') FROM sqlite_schema") ==
                   "preference" &&
               connection.Compile(kSelect, connection.select, ignored) == Failure::None &&
               connection.Compile(kUpsert, connection.upsert, ignored) == Failure::None;
        return only;
    }
    sqlite3_close(db);
    return only;
}

SqliteConnection::Opened SqliteConnection::Finish(std::unique_ptr<SqliteConnection> connection) {
    Opened opened;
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
    // Two games opening a new file at once race for it: while one switches the journal to WAL
    // the other can be told "locked" without its busy handler ever being called. Every step of
    // the preparation can be run again, so a busy one is retried until the timeout runs out.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    Failure failure = PrepareOnce(error);
    while (failure == Failure::Busy && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kBusyRetryPause);
        failure = PrepareOnce(error);
    }
    return failure;
}

SqliteConnection::Failure SqliteConnection::PrepareOnce(std::string& error) {
    // The integrity check is the first read of the file, so a file that is not a database at all
    // fails here. The schema is checked before the journal mode changes, so a file found
    // unusable is left byte for byte as it was.
    Failure failure = CheckIntegrity(error);
    if (failure == Failure::None) failure = Execute(kSchema, error);
    // A preference table of another shape fails to compile, and the file counts as unreadable.
    if (failure == Failure::None) failure = Compile(kSelect, select, error);
    if (failure == Failure::None) failure = Compile(kUpsert, upsert, error);
    if (failure == Failure::None) failure = Compile(kRemove, remove, error);
    if (failure == Failure::None) failure = Execute(kMarkAsOurs, error);
    if (failure == Failure::None) failure = SwitchToWal(error);
    if (failure == Failure::None) failure = Execute("PRAGMA synchronous = FULL", error);
    return failure;
}

SqliteConnection::Failure SqliteConnection::SwitchToWal(std::string& error) {
    // The pragma answers with the mode in force: a file it could not switch because another
    // process held it answers with its old mode, which is a busy failure, not a success.
    const std::string mode = QueryText("PRAGMA journal_mode = WAL");
    if (mode == "wal") return Failure::None;
    // A database in memory keeps its journal in memory too; there is no file to protect.
    if (mode == "memory" && *sqlite3_db_filename(db, "main") == '\0') return Failure::None;
    if (mode.empty()) return Fail(error);
    error = "the journal is still in " + mode + " mode";
    return Failure::Busy;
}

std::string SqliteConnection::QueryText(const char* sql) {
    Statement query;
    std::string ignored;
    if (Compile(sql, query, ignored) != Failure::None) return {};
    if (sqlite3_step(query.get()) != SQLITE_ROW) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
    return text ? text : "";
}

std::string SqliteConnection::Setting(Pragma pragma) {
    switch (pragma) {
        case Pragma::ApplicationId:
            return QueryText("PRAGMA application_id");
        case Pragma::JournalMode:
            return QueryText("PRAGMA journal_mode");
        case Pragma::Synchronous:
            return QueryText("PRAGMA synchronous");
    }
    return {};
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
