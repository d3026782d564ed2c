/*
 * Exercises the file behind the SQLite preference store: values surviving a reopen, unusable or
 * write-protected files, the default path and two processes writing at once. The base fixture
 * opens stores in a temporary folder and gathers their warnings, so a test can tell quiet handling
 * from reported trouble. The Place passed to Open decides what happens to a database file that is
 * not the game's: NamedByPlayer refuses it with an exception, GameFolder moves it aside and starts
 * empty. Parameterised fixtures build on the base one to run the same checks over broken files,
 * things that are not files, and read-only saves.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include "platform/store/SqliteConnection.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace scurry {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using Place = SqlitePreferenceStore::Place;

class SqlitePreferenceStoreTest : public testing::Test {
  protected:
    // The sink captures this fixture, so a returned store must not outlive the test. Called as
    // Open(file).SetInt(...), the store is a temporary that closes at the end of the statement.
    SqlitePreferenceStore Open(const fs::path& storeFile, Place place = Place::NamedByPlayer) {
        return SqlitePreferenceStore(
            storeFile, [this](std::string_view line) { warnings.emplace_back(line); }, place);
    }

    // Recognises moved-aside files by their name prefix alone. The order is whatever FilesIn
    // gives, so callers must not take it for the order of creation.
    std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> broken;
        for (const auto& storeFile : FilesIn(dir.path)) {
            if (storeFile.filename().string().starts_with("prefs.sqlite.broken-"))
                broken.push_back(storeFile);
        }
        return broken;
    }

    TempDir dir;
    // Initialised from dir.path, so dir has to stay declared above it.
    fs::path file = dir.path / "prefs.sqlite";
    std::vector<std::string> warnings;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
    {
        // The inner scope closes this store, so the reads below come from the file through a
        // second one.
        auto store = Open(file);
        store.SetInt("Level", 8);
        store.SetFloat("SoundPower", 0.3f);
        store.SetInt("Bank", 100);
        // Set and then deleted, to show that a deletion reaches the file as well.
        store.DeleteKey("Bank");
    }
    auto store = Open(file);
    EXPECT_EQ(store.GetInt("Level", 1), 8);
    EXPECT_EQ(store.GetFloat("SoundPower", 1.0f), 0.3f);
    EXPECT_FALSE(store.HasKey("Bank"));
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(SqlitePreferenceStoreTest, EverySetIsJournalledAheadAndSyncedInFull) {
    auto store = Open(file);
    store.SetInt("Level", 3);
    // In WAL mode SQLite syncs the log at each commit only from level FULL up; NORMAL could lose a
    // set that had already returned when the power fails.
    EXPECT_EQ(store.JournalMode(), "wal");
    EXPECT_EQ(store.SynchronousLevel(), "2");  // FULL
    // Checked while the store is open, because SQLite normally removes the -wal file when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(fs::path(file.string() + "-wal")));
}

TEST_F(SqlitePreferenceStoreTest, MissingFoldersAreCreated) {
    const fs::path nested = dir.path / "a" / "b" / "prefs.sqlite";
    // This temporary store is closed before the next line opens the same path, so the 2 read there
    // came from disk.
    Open(nested).SetInt("Level", 2);
    EXPECT_EQ(Open(nested).GetInt("Level", 1), 2);
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsAnEmptyStore) {
    // SQLite takes a file of zero bytes for a new database, so it has to count as empty and not as
    // broken: no warning and nothing moved aside.
    WriteFile(file, "");
    EXPECT_FALSE(Open(file).HasKey("Level"));
    EXPECT_THAT(warnings, IsEmpty());
    EXPECT_THAT(BrokenFiles(), IsEmpty());
}

// Each case returns the bytes of a file the store cannot read.
struct BrokenFile {
    const char* name;
    // Builds the bytes in a scratch folder, so any files made on the way stay out of the folder
    // whose contents the tests count.
    std::function<std::string(const fs::path& scratch)> bytes;
    bool ours;  ///< a damaged save of the game's own, rather than someone else's file
};

// Makes a real save with 200 keys and then damages it, so the file still carries the game's own
// marks.
std::string CorruptDatabase(const fs::path& scratch) {
    const fs::path file = scratch / "corrupt.sqlite";
    {
        // The store has to close before the file is read: SQLite then copies the write-ahead log
        // into the main file, and ReadFile looks at that file alone.
        SqlitePreferenceStore store(file);
        for (int i = 0; i < 200; ++i)
            store.SetInt("key" + std::to_string(i), i);
    }
    std::string bytes = ReadFile(file);
    // Scribble over the b-tree page that holds the table, past the file header.
    for (size_t i = 4096; i < 4096 + 64 && i < bytes.size(); ++i)
        bytes[i] = '\x5a';
    return bytes;
}

// Runs sql on file through plain SQLite, bypassing the store, and returns the resulting bytes. The
// checks are EXPECT because the ASSERT macros need a function returning void.
std::string DatabaseMadeBy(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    return ReadFile(file);
}

std::string ForeignDatabase(const fs::path& scratch) {
    // A sound SQLite database whose preference table has another shape.
    return DatabaseMadeBy(scratch / "foreign.sqlite",
                          "CREATE TABLE preference (name TEXT, data BLOB)");
}

// Valid SQLite, but with no preference table at all, so soundness alone must not be enough for the
// store to accept a file and add its table to it.
std::string AnotherProgramsDatabase(const fs::path& scratch) {
    return DatabaseMadeBy(scratch / "other.sqlite",
                          "CREATE TABLE contact (name TEXT); INSERT INTO contact VALUES ('Ann')");
}

// Covers files that are no database, one that only begins like one, and sound databases with other
// contents. Only CorruptDatabase counts as the game's own. Strings holding a NUL are built with an
// explicit length, as they would otherwise end at it.
const BrokenFile kBrokenFiles[] = {
    {"GarbageBytes",
     [](const auto&) {
         return std::string("\x01\xff\x00\x37garbage\x80\x81", 14) + std::string(5000, '\xee');
     },
     false},
    {"TextFile", [](const auto&) { return std::string("Level=3\nBank=120\n"); }, false},
    {"SqliteHeaderThenGarbage",
     [](const auto&) { return std::string("SQLite format 3\0", 16) + std::string(8000, '\x13'); },
     false},
    {"CorruptDatabase", CorruptDatabase, true},
    {"ForeignDatabase", ForeignDatabase, false},
    {"AnotherProgramsDatabase", AnotherProgramsDatabase, false},
};

// Combines the base fixture's helpers with a BrokenFile parameter; WithParamInterface is used
// because the base already derives from testing::Test.
class SqlitePreferenceStoreBrokenFileTest : public SqlitePreferenceStoreTest,
                                            public testing::WithParamInterface<BrokenFile> {};

TEST_P(SqlitePreferenceStoreBrokenFileTest, NamedByThePlayerIsRefusedUntouchedUnlessItIsOurs) {
    // Kept apart from dir, so that the count of one file at the end can prove nothing was created
    // beside the refused one.
    const TempDir scratch;
    const std::string bytes = GetParam().bytes(scratch.path);
    WriteFile(file, bytes);
    // A damaged save of the game's own does not throw even when the player named it; it is moved
    // aside as it would be in the game's folder.
    if (GetParam().ours) {
        Open(file);
        EXPECT_THAT(BrokenFiles(), SizeIs(1)) << "a damaged save of ours is kept aside";
        return;
    }
    // A try block rather than EXPECT_THROW, because the message is inspected too: it has to name
    // the file.
    try {
        Open(file);
        FAIL() << "opened a file that is not ours";
    } catch (const PreferenceFileRefused& refused) {
        EXPECT_THAT(refused.what(), HasSubstr(file.string()));
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes.
    EXPECT_TRUE(ReadFile(file) == bytes) << "the refused file changed";
    EXPECT_THAT(FilesIn(dir.path), SizeIs(1)) << "nothing moved, nothing made beside it";
}

TEST_P(SqlitePreferenceStoreBrokenFileTest, InTheGamesFolderIsMovedAsideAndStoreStartsEmpty) {
    const TempDir scratch;
    const std::string bytes = GetParam().bytes(scratch.path);
    WriteFile(file, bytes);

    auto store = Open(file, Place::GameFolder);

    const auto broken = BrokenFiles();
    ASSERT_THAT(broken, SizeIs(1));
    EXPECT_TRUE(ReadFile(broken[0]) == bytes) << "the moved file's content changed";
    // One warning and no more, and it has to give the new path, so the player can find the old
    // file.
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(warnings[0], HasSubstr(broken[0].string()));
    // key1 is among the keys CorruptDatabase writes, so rows carried over from the damaged file
    // would show here.
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_EQ(store.GetInt("Level", 1), 1);

    store.SetInt("Level", 4);
    // Opens the replacement a second time while the first store is still open. Reading 4 with the
    // warning count still at one shows the new file is sound and is not itself taken for a broken
    // one.
    EXPECT_EQ(Open(file, Place::GameFolder).GetInt("Level", 1), 4);
    EXPECT_THAT(warnings, SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlitePreferenceStoreBrokenFileTest,
                         testing::ValuesIn(kBrokenFiles),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SqlitePreferenceStoreTest, MovedAsideFilesNeverReplaceEachOther) {
    // Usually within one second, so both want the same name.
    WriteFile(file, "first broken file");
    Open(file, Place::GameFolder);
    WriteFile(file, "second broken file");
    Open(file, Place::GameFolder);

    const auto broken = BrokenFiles();
    ASSERT_THAT(broken, SizeIs(2));
    std::vector<std::string> contents = {ReadFile(broken[0]), ReadFile(broken[1])};
    // Sorted because the listing order says nothing about which file was moved first; the check is
    // that both contents survive.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

// make puts something other than a regular file at the given path.
struct NotAFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class SqlitePreferenceStoreNotAFileTest : public SqlitePreferenceStoreTest,
                                          public testing::WithParamInterface<NotAFile> {};

TEST_P(SqlitePreferenceStoreNotAFileTest, IsRefusedWhereverItLiesAndLeftAsItWas) {
    GetParam().make(file);
    // fs::status follows links, so for LinkToADevice this is the type of the device and not of the
    // link.
    const auto before = fs::status(file).type();
    // Unlike a broken regular file, these are refused in the game's folder too and not moved
    // aside.
    for (const Place place : {Place::NamedByPlayer, Place::GameFolder}) {
        EXPECT_THROW(Open(file, place), PreferenceFileRefused);
        EXPECT_EQ(fs::status(file).type(), before);
        EXPECT_THAT(BrokenFiles(), IsEmpty());
    }
    // True for the Folder case only, where the file inside must also be unharmed.
    if (fs::is_directory(file)) {
        EXPECT_EQ(ReadFile(file / "keep.txt"), "mine");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlitePreferenceStoreNotAFileTest,
    testing::Values(NotAFile{"Folder",
                             [](const fs::path& path) {
                                 fs::create_directory(path);
                                 WriteFile(path / "keep.txt", "mine");
                             }},
                    NotAFile{"Fifo", [](const fs::path& path) { mkfifo(path.c_str(), 0600); }},
                    NotAFile{"LinkToADevice",
                             [](const fs::path& path) { fs::create_symlink("/dev/null", path); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SqlitePreferenceStoreTest, NewFilesAreMarkedAsTheGamesOwn) {
    Open(file).SetInt("Level", 2);
    // Read through a second store, so the mark has to be in the file and not just in the first
    // connection. ApplicationId gives text, hence the conversion.
    EXPECT_EQ(Open(file).ApplicationId(), std::to_string(SqliteConnection::kApplicationId));
}

TEST_F(SqlitePreferenceStoreTest, ASaveFromBeforeFilesWereMarkedIsKept) {
    // Plain SQL leaves the application id unset, but the table has the columns the store expects,
    // unlike the one in ForeignDatabase.
    DatabaseMadeBy(file,
                   "CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                   "WITHOUT ROWID; INSERT INTO preference VALUES ('Level', 9)");
    auto store = Open(file);
    EXPECT_EQ(store.GetInt("Level", 1), 9);
    // Opening the old save also marks it, with no set needed first.
    EXPECT_EQ(store.ApplicationId(), std::to_string(SqliteConnection::kApplicationId));
    EXPECT_THAT(warnings, IsEmpty());
}

// Takes away the right to write path, even from root (the immutable attribute), until the
// guard ends. Holds() is false where neither way works.
class WriteProtection {
  public:
    explicit WriteProtection(fs::path protectedPath) : path(std::move(protectedPath)) {
        // Permission bits do not stop root, so for any other user the write bits are removed,
        // while root needs the immutable attribute.
        if (geteuid() != 0) {
            std::error_code error;
            // The error_code overload reports failure without throwing, so holds stays false and
            // the test can skip.
            fs::permissions(path, kWrite, fs::perm_options::remove, error);
            holds = !error;
            return;
        }
        holds = SetImmutable(true);
    }
    // Gives write access back only if it was taken away. The guard has to end before the temporary
    // folder is deleted, which a local variable in the test body ensures, as fixture members go
    // later.
    ~WriteProtection() {
        if (!holds) return;
        if (geteuid() != 0) {
            std::error_code ignored;
            fs::permissions(path, kWrite, fs::perm_options::add, ignored);
        } else {
            SetImmutable(false);
        }
    }
    // A copy would lift the protection when it ended, while the first guard still claimed to hold.
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    bool Holds() const { return holds; }

  private:
    static constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

    // Switches the immutable bit and leaves the path's other attributes as they were. Returns
    // false if the path cannot be opened or either ioctl fails, as on a file system without such
    // attributes.
    bool SetImmutable(bool on) const {
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // Skipped when the read failed; flags would then hold no real attributes, and writing it
        // back could clear some.
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    fs::path path;
    bool holds = false;
};

// The parameter is true to protect the folder and false to protect the file itself.
class SqlitePreferenceStoreReadOnlyTest : public SqlitePreferenceStoreTest,
                                          public testing::WithParamInterface<bool> {};

TEST_P(SqlitePreferenceStoreReadOnlyTest, ASaveThatCannotBeWrittenIsStillRead) {
    {
        auto store = Open(file);
        store.SetInt("Level", 5);
        store.SetInt("Bank", 120);
        store.SetFloat("SoundPower", 0.5f);
    }
    // Taken after the first store has closed, so it holds the complete save to compare with at the
    // end.
    const std::string bytes = ReadFile(file);
    const bool folder = GetParam();
    // With the folder protected, the file's own permission bits are unchanged, but SQLite cannot
    // create its -wal file beside it.
    WriteProtection protection(folder ? dir.path : file);
    if (!protection.Holds()) GTEST_SKIP() << "cannot take write access away here";
    for (const Place place : {Place::NamedByPlayer, Place::GameFolder}) {
        // Cleared so that the count of one below applies to each opening by itself.
        warnings.clear();
        auto store = Open(file, place);
        // On the second pass this also proves that the 6 set in the first pass never reached the
        // file.
        EXPECT_EQ(store.GetInt("Level", 1), 5);
        EXPECT_EQ(store.GetInt("Bank", 0), 120);
        EXPECT_EQ(store.GetFloat("SoundPower", 1), 0.5f);
        store.SetInt("Level", 6);
        EXPECT_EQ(store.GetInt("Level", 1), 6) << "kept for the session";
        ASSERT_THAT(warnings, SizeIs(1));
        EXPECT_THAT(warnings[0], HasSubstr("cannot be written"));
        EXPECT_THAT(warnings[0], HasSubstr("will not be kept"));
    }
    EXPECT_TRUE(ReadFile(file) == bytes) << "the save changed";
    EXPECT_THAT(BrokenFiles(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(FileOrFolder, SqlitePreferenceStoreReadOnlyTest, testing::Bool(),
                         [](const auto& testCase) {
                             return std::string(testCase.param ? "ReadOnlyFolder" : "ReadOnlyFile");
                         });

TEST_F(SqlitePreferenceStoreTest, AFolderThatCannotBeMadeKeepsValuesForTheSessionOnly) {
    // A regular file stands where the parent folder should be, so creating that folder has to
    // fail, even for root.
    WriteFile(dir.path / "not-a-folder", "x");
    const fs::path impossible = dir.path / "not-a-folder" / "prefs.sqlite";

    // Nothing is thrown: the store opens, works from memory and says so once.
    auto store = Open(impossible);
    store.SetInt("Level", 3);

    EXPECT_EQ(store.GetInt("Level", 1), 3);
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(warnings[0], HasSubstr("not-a-folder"));
    EXPECT_THAT(warnings[0], HasSubstr("will not be saved"));
}

TEST_F(SqlitePreferenceStoreTest, NamesSqliteWouldTreatSpeciallyAreOrdinaryFiles) {
    const fs::path previous = fs::current_path();
    // The names are relative, so the working folder is switched to make the files land in dir. It
    // is put back before the checks, which use full paths.
    fs::current_path(dir.path);
    // SQLite itself would read this name, and the URI with mode=memory, as a database in memory
    // that vanishes on closing. Reading 6 and 9 back through new stores shows that both were real
    // files.
    Open(":memory:").SetInt("Level", 6);
    Open("file:prefs?mode=memory").SetInt("Level", 9);
    const int fromMemoryName = Open(":memory:").GetInt("Level", 1);
    const int fromUriName = Open("file:prefs?mode=memory").GetInt("Level", 1);
    fs::current_path(previous);

    EXPECT_EQ(fromMemoryName, 6);
    EXPECT_EQ(fromUriName, 9);
    EXPECT_TRUE(fs::exists(dir.path / ":memory:"));
    EXPECT_THAT(warnings, IsEmpty());
}

// A null pointer stands for an unset variable and "" for one that is set but empty.
struct PathCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

class SqlitePreferenceStoreDefaultPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(SqlitePreferenceStoreDefaultPathTest, FollowsXdgDataHomeThenHome) {
    const PathCase& c = GetParam();
    // Both values are passed in, so the cases need not touch the process environment.
    EXPECT_EQ(SqlitePreferenceStore::DefaultPath(c.xdgDataHome, c.home), fs::path(c.expected));
}

// An empty or relative XDG_DATA_HOME is ignored in favour of home, and with home null or empty too
// the result is a bare file name, relative to the working folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlitePreferenceStoreDefaultPathTest,
    testing::Values(PathCase{"/data", "/home/ann", "/data/scurry/prefs.sqlite"},
                    PathCase{nullptr, "/home/ann", "/home/ann/.local/share/scurry/prefs.sqlite"},
                    PathCase{"", "/home/ann", "/home/ann/.local/share/scurry/prefs.sqlite"},
                    PathCase{"relative/data", "/home/ann",
                             "/home/ann/.local/share/scurry/prefs.sqlite"},
                    PathCase{nullptr, nullptr, "prefs.sqlite"},
                    PathCase{nullptr, "", "prefs.sqlite"}));

// Runs body in a child process that waits until every write end of go is closed; the child
// exits 0 when body returns true.
pid_t ForkWhenGo(const int go[2], const std::function<bool()>& body) {
    const pid_t child = fork();
    // The parent returns here, also with -1 when fork fails; only the child goes on.
    if (child != 0) return child;
    // The child holds its own copy of the write end; if it stayed open, the read below would never
    // see the end of the pipe.
    close(go[1]);
    char byte;
    // Nobody writes to the pipe, so read blocks until the last write end closes and then returns
    // 0.
    const bool ok = read(go[0], &byte, 1) == 0 && body();
    // _exit runs no destructors or exit handlers, so the child cannot delete the temporary folder
    // it shares with the parent.
    _exit(ok ? 0 : 1);
}

TEST_F(SqlitePreferenceStoreTest, TwoProcessesWritingAtOnceLoseNothingAndNeverFail) {
    constexpr int kWrites = 60;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (const char* prefix : {"a", "b"}) {
        children.push_back(ForkWhenGo(go, [&, prefix] {
            bool quiet = true;
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process. Any warning at all, such as one about a locked file, turns quiet false and
            // so the exit code to 1.
            SqlitePreferenceStore store(file, [&quiet](std::string_view) { quiet = false; });
            for (int i = 0; i < kWrites; ++i)
                store.SetInt(prefix + std::to_string(i), i);
            return quiet;
        }));
    }
    close(go[0]);
    close(go[1]);  // both children start at once

    // Both children are waited for before the parent opens the file, so the check sees their
    // finished work.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a child saw a warning";
    }
    auto store = Open(file);
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kWrites; ++i) {
            // The prefixes keep the two sets of keys apart, so all 2 × 60 = 120 values have to be
            // there.
            EXPECT_EQ(store.GetInt(prefix + std::to_string(i), -1), i) << prefix << i;
        }
    }
}

}  // namespace
}  // namespace scurry
