// The file-backed store: persistence, survival of a killed process, damaged files moved aside,
// files it must leave alone, and write failures reaching the log.

#include "engine/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/prefs_test_support.h"

namespace Engine {
namespace {

// Exercises the file-backed store on real files in a temporary folder. A test prepares a file,
// opens the store through the fixture, then checks the values, the log and what lies on disk.
// Steps that end in a kill or change a process-wide limit run in a forked child, and the parent
// reopens the file to see what survived. Raw SQLite connections read or alter the file without
// going through the store. Opens by the fixture share one log, so tests clear it after their setup
// before they count or search errors.
class SqliteStoreTest : public ::testing::Test {
 protected:
  // A folder that does not exist yet: Open must create it.
  std::filesystem::path File() const { return _folder.Path() / "data" / "prefs.sqlite"; }

  // The returned store holds the file until it is destroyed, and a second open in that time gets a
  // store that is not persistent. A bare Open()->SetInt(...) closes again at the end of its
  // statement.
  std::unique_ptr<SqlitePreferenceStore> Open() { return SqlitePreferenceStore::Open(File(), log); }

  // Runs `body` in a child process; returns its wait status.
  static int InChild(const std::function<void()>& body) {
    // The child works on a copy of the parent's memory, so records it logs and values it sets
    // never reach the parent. Its findings come back through the exit code or the files it leaves.
    pid_t pid = fork();
    if (pid == 0) {
      body();
      // _exit skips exit handlers, static destructors and the flushing of stdio buffers, so the
      // child neither repeats the parent's cleanup nor prints its pending output twice.
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  // Every record that names both paths.
  bool ErrorNames(const std::filesystem::path& a, const std::filesystem::path& b) const {
    // One Error record has to hold both paths; two records that name one path each do not count.
    for (const LogRecord& r : log.Records()) {
      if (r.severity == LogSeverity::Error && r.text.find(a.string()) != std::string::npos &&
          r.text.find(b.string()) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  TempFolder _folder;
  Log log;
};

// Runs SQL on the file with a raw connection, as another program would.
void RawExec(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT leaves just this helper: the calling test goes on with the failure recorded.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  // Closing the last connection to a WAL database checkpoints it, so the change ends up in the
  // main file and not in a leftover journal.
  sqlite3_close(db);
}

std::vector<std::string> RawColumn(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  // EXPECT is used here because ASSERT needs a function that returns void.
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (sqlite3_step(s) == SQLITE_ROW) {
    // Pointer and length are taken together, so a value with a zero byte inside comes back whole.
    // The blob is fetched first and its size after it, the order SQLite asks for.
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_blob(s, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

TEST_F(SqliteStoreTest, CreatesFolderAndFileInWalModeAndKeysStayLiteralInIt) {
  // Each key but the last holds a quote that would end or change a statement if it were pasted
  // into the SQL text; they come back unchanged only when bound or escaped.
  const std::vector<std::string> keys = {"it's", "\"quoted\"", "'; DROP TABLE prefs; --", "a b.c_d"};
  {
    // The inner scope closes the store before the raw connections below open the file.
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));
    for (const std::string& key : keys) store->SetString(key, key);
  }
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
  // WAL mode is recorded in the database file itself, so a fresh connection reports it without
  // having set it.
  EXPECT_EQ(RawColumn(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  auto stored = RawColumn(File(), "SELECT key FROM prefs ORDER BY key");
  // Compared as sets because the query returns the keys sorted, while the list above is not.
  EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), std::set<std::string>(keys.begin(), keys.end()));
}

TEST_F(SqliteStoreTest, WritesSurviveTheProcessBeingKilled) {
  struct KillCase {
    const char* name;
    std::function<void(PreferenceStore&)> beforeKill;
    std::function<void(PreferenceStore&)> check;
  };
  // The loop below stores "doomed" = 9 before each case, so a case can show either that its delete
  // landed or that it was undone.
  const KillCase cases[] = {
      {"single writes and a delete",
       [](PreferenceStore& s) {
         s.SetInt("gold_saved", 1250);
         s.SetFloat("param_speed", 4.25f);
         s.SetString("level_loader_random_state", R"({"s0":1,"s1":2,"s2":3,"s3":4})");
         s.DeleteKey("doomed");
       },
       [](PreferenceStore& s) {
         EXPECT_EQ(s.GetInt("gold_saved"), 1250);
         // 4.25 has an exact binary form, so plain equality holds after the trip through the file.
         EXPECT_EQ(s.GetFloat("param_speed"), 4.25f);
         EXPECT_EQ(s.GetString("level_loader_random_state"), R"({"s0":1,"s1":2,"s2":3,"s3":4})");
         EXPECT_FALSE(s.HasKey("doomed"));
       }},
      {"an ended batch",
       [](PreferenceStore& s) {
         // The guard ends the batch when this lambda returns, which is before the loop raises the
         // kill.
         PreferenceStore::Batch batch(s);
         for (int i = 0; i < 200; ++i) s.SetInt("Slot" + std::to_string(i), i);
       },
       [](PreferenceStore& s) {
         // The default of -1 tells a missing slot from Slot0, whose stored value is 0.
         for (int i = 0; i < 200; ++i) ASSERT_EQ(s.GetInt("Slot" + std::to_string(i), -1), i);
       }},
      {"a batch still open is one commit that never happened",
       [](PreferenceStore& s) {
         s.SetInt("before", 1);
         // Begun by hand and never ended: a Batch guard would end it on return from the lambda and
         // so commit it before the kill.
         s.BeginBatch();
         s.SetInt("inside", 2);
         s.DeleteKey("doomed");
       },
       [](PreferenceStore& s) {
         EXPECT_EQ(s.GetInt("before"), 1);
         EXPECT_FALSE(s.HasKey("inside"));
         EXPECT_TRUE(s.HasKey("doomed"));
       }},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the journal of the previous case too, so nothing it left can be replayed into this
    // one.
    std::filesystem::remove_all(File().parent_path());
    Open()->SetInt("doomed", 9);
    // The kill is the expected end. Exit code 3 means the child's store was not persistent and 4
    // that it logged an error; both fail the signal check below.
    int status = InChild([&] {
      Log childLog;
      auto store = SqlitePreferenceStore::Open(File(), childLog);
      if (!store->IsPersistent()) _exit(3);
      c.beforeKill(*store);
      if (childLog.Count(LogSeverity::Error) != 0) _exit(4);
      // SIGKILL cannot be caught, so no destructor runs and the store never closes or checkpoints
      // its file.
      raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // The killed process left its WAL behind: the commits live there until the next checkpoint.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(File().string() + "-wal")));
    // This open has to recover the commits from the journal the dead process left.
    auto store = Open();
    c.check(*store);
  }
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

// The crash harness's hook: killed before commit n, the file holds exactly the commits before it.
// Nested batches fold into one commit, an empty batch is none, and the trace lists what landed.
TEST_F(SqliteStoreTest, KilledBeforeAnyCommitTheFileHoldsExactlyTheCommitsBeforeIt) {
  const auto script = [](PreferenceStore& s) {
    s.SetInt("a", 1);  // commit 1
    {
      PreferenceStore::Batch purchase(s);  // commit 2: a sack bought, with its price and count
      s.SetInt("Slot0", 0);
      {
        PreferenceStore::Batch inner(s);
        s.SetInt("BoughtSackAmount", 1);
        s.SetFloat("gold_saved", 50.0f);
      }
      s.SetInt("Slot1", -1);
    }
    { PreferenceStore::Batch nothing(s); }  // changes nothing: no commit
    s.DeleteKey("a");  // commit 3
    {
      PreferenceStore::Batch move(s);  // commit 4
      s.SetString("t", "x\ty");
      s.DeleteKey("Slot0");
    }
  };
  // Entry n - 1 is the table when the kill comes before commit n. For n = 3, commits 1 and 2 have
  // landed: the batch's four rows and a=1, which commit 3 would delete. The fifth entry is the
  // state with no kill. Capitals sort before small letters, and quote() puts text in single quotes
  // and prints the float as 50.0.
  const std::vector<std::vector<std::string>> after = {
      {},
      {"a=1"},
      {"BoughtSackAmount=1", "Slot0=0", "Slot1=-1", "a=1", "gold_saved=50.0"},
      {"BoughtSackAmount=1", "Slot0=0", "Slot1=-1", "gold_saved=50.0"},
      {"BoughtSackAmount=1", "Slot1=-1", "gold_saved=50.0", "t='x\ty'"},
  };
  // Lies beside the data folder and not in it, so removing that folder does not touch it; it is
  // removed on its own for each round.
  const std::filesystem::path trace = _folder.Path() / "trace.txt";
  // Runs n from 1 to 5 while the script makes 4 commits, so in the last round the hook is never
  // reached and the child exits by itself.
  for (uint64_t n = 1; n <= after.size(); ++n) {
    SCOPED_TRACE("killed before commit " + std::to_string(n));
    std::filesystem::remove_all(File().parent_path());
    std::filesystem::remove(trace);
    Open();  // the schema's own commit is not counted
    int status = InChild([&] {
      Log childLog;
      auto store = SqlitePreferenceStore::Open(File(), childLog);
      store->SetCrashAtCommit(n);
      if (!store->SetCommitTrace(trace)) _exit(3);
      script(*store);
      // Reached only when no kill came. A count of 4 shows that the inner batch added no commit of
      // its own and that the empty batch made none.
      _exit(store->CommitCount() == 4 && childLog.Count(LogSeverity::Error) == 0 ? 0 : 4);
    });
    if (n < after.size()) {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    EXPECT_EQ(RawColumn(File(), "SELECT key || '=' || quote(value) FROM prefs ORDER BY key"), after[n - 1]);
    const std::string traced = ReadBytes(trace);
    for (uint64_t k = 1; k <= 4; ++k) {
      // With n = 3 the trace must list commits 1 and 2 but not 3 or 4: a commit that never landed
      // must not be traced.
      EXPECT_EQ(traced.find("commit " + std::to_string(k) + "\n") != std::string::npos, k < n) << k;
    }
    if (n == after.size()) {
      // Changes appear in the order of the calls, with the inner batch's two lines between those
      // of the outer one. In commit 4 the tab inside the value is written as a backslash and a t,
      // so it cannot be taken for a field separator.
      EXPECT_NE(traced.find("commit 2\nset\tint\tSlot0\t0\nset\tint\tBoughtSackAmount\t1\n"
                            "set\tfloat\tgold_saved\t50\nset\tint\tSlot1\t-1\nend\n"),
                std::string::npos)
          << traced;
      EXPECT_NE(traced.find("commit 4\nset\ttext\tt\tx\\ty\ndel\tSlot0\nend\n"), std::string::npos) << traced;
    }
  }
}

// A valid store file with enough rows to span many pages.
void WriteManyRows(const std::filesystem::path& file, Log& log) {
  auto store = SqlitePreferenceStore::Open(file, log);
  // Declared after the store and so destroyed first: the batch commits while the store is still
  // open. The values alone take 2000 * 100 = 200000 bytes, about 49 pages of 4096 bytes.
  PreferenceStore::Batch batch(*store);
  for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideWithAnErrorAndTheStoreStartsEmpty) {
  struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&, Log&)> damage;
  };
  const DamageCase cases[] = {
      {"garbage bytes",
       [](const std::filesystem::path& f, Log&) {
         std::string bytes(5000, '\0');
         // A repeatable pattern: the first bytes are 13 and 151, so the file does not start with
         // SQLite's header text.
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
         WriteBytes(f, bytes);
       }},
      {"truncated database",
       [](const std::filesystem::path& f, Log& log) {
         WriteManyRows(f, log);
         // The first page with its header survives, but the pages in the second half are gone.
         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
       }},
      {"a page overwritten",
       [](const std::filesystem::path& f, Log& log) {
         WriteManyRows(f, log);
         std::string bytes = ReadBytes(f);
         // Overwrites bytes 81920 to 86015, one whole page well inside the file. The header stays
         // valid, so reading the start of the file does not reveal this damage.
         std::fill(bytes.begin() + 4096 * 20, bytes.begin() + 4096 * 21, '\xff');
         WriteBytes(f, bytes);
       }},
      {"our marks on another table layout",
       [](const std::filesystem::path& f, Log&) {
         // A sound SQLite database that carries the store's own marks but a prefs table of just
         // two columns. It has to be treated as damage, unlike a foreign database without the
         // marks, which is left in place.
         RawExec(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); PRAGMA application_id = 1347177298;"
                    " PRAGMA user_version = 1;");
       }},
  };
  // A date of eight digits, a time of six, and an optional number at the end for a name already
  // taken.
  const std::regex movedName(R"(prefs\.sqlite\.damaged-\d{8}-\d{6}(-\d+)?)");
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(File().parent_path());
    std::filesystem::create_directories(File().parent_path());
    c.damage(File(), log);
    const std::string original = ReadBytes(File());
    // Building the damaged file may go through a store that logs here; from now on the records
    // belong to the open under test.
    log.ClearRecords();

    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    ASSERT_TRUE(store->MovedAsideTo().has_value());
    const std::filesystem::path moved = *store->MovedAsideTo();
    EXPECT_TRUE(std::regex_match(moved.filename().string(), movedName)) << moved;
    EXPECT_EQ(moved.parent_path(), File().parent_path());
    EXPECT_TRUE(ErrorNames(File(), moved)) << "no error names both paths";
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole files.
    EXPECT_TRUE(ReadBytes(moved) == original) << "the damaged file must be kept as it was";

    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("fresh", 1);
    // Must come before the assignment below: Open() runs before the old pointer is released, so
    // the new store would otherwise find the file still held by the old one.
    store.reset();
    log.ClearRecords();
    store = Open();
    EXPECT_EQ(store->GetInt("fresh"), 1);
    EXPECT_FALSE(store->MovedAsideTo().has_value());
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
  }
}

// Every file in the folder with its size and a hash of its bytes (a folder reads as "folder").
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      // Some cases put a folder where a file belongs, and a folder has no bytes to hash.
      contents[name] = "folder";
    } else {
      const std::string bytes = ReadBytes(entry.path());
      contents[name] = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
  }
  return contents;
}

// Only damage moves a save aside. A save that merely cannot be used by this game now is left as
// it was, byte for byte, and the reason is told in plain words (the game stops on it).
TEST_F(SqliteStoreTest, ASaveThatCannotBeUsedIsLeftUntouchedAndTheReasonTold) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> setUp;
    const char* reason;
    bool needsPermissions;  // the root user may read and write anything: skipped as root
  };
  // The store closes when the lambda returns, so a case can then alter the file without an open
  // connection in the way.
  const auto valid = [this](const std::filesystem::path& f) {
    auto store = SqlitePreferenceStore::Open(f, log);
    store->SetInt("gold_saved", 77);
  };
  const Case cases[] = {
      {"a folder where the save goes",
       [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "inside"); }, "is a folder, not a file",
       false},
      {"a folder where its journal goes",
       [&](const std::filesystem::path& f) {
         valid(f);
         // Sits at the path SQLite uses for the journal, while the save itself stays valid.
         std::filesystem::create_directories(f.string() + "-wal");
       },
       "-wal is a folder, not a file", false},
      {"another program's database",
       [](const std::filesystem::path& f) {
         RawExec(f, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
       },
       "another program's database", false},
      {"a save of a newer version of the game",
       [&](const std::filesystem::path& f) {
         valid(f);
         RawExec(f, "PRAGMA user_version = 2;");
       },
       "another version of the game", false},
      {"a save the game may not read",
       [&](const std::filesystem::path& f) {
         valid(f);
         std::filesystem::permissions(f, std::filesystem::perms::none);
       },
       "may not read it", true},
      {"a read-only save",
       [&](const std::filesystem::path& f) {
         valid(f);
         std::filesystem::permissions(f, std::filesystem::perms::owner_read);
       },
       "may not write it", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPermissions && geteuid() == 0) continue;
    std::filesystem::remove_all(File().parent_path());
    std::filesystem::create_directories(File().parent_path());
    c.setUp(File());
    const auto before = FolderContents(File().parent_path());
    log.ClearRecords();
    {
      // Closed before the folder is compared, so a change made while closing would be caught as
      // well.
      auto store = Open();
      EXPECT_FALSE(store->IsPersistent());
      EXPECT_FALSE(store->MovedAsideTo().has_value());
      EXPECT_NE(store->Problem().find(c.reason), std::string::npos) << store->Problem();
      EXPECT_NE(store->Failure().find(File().string()), std::string::npos) << store->Failure();
      EXPECT_TRUE(log.Contains(LogSeverity::Error, "left it untouched"));
    }
    EXPECT_EQ(FolderContents(File().parent_path()), before) << "nothing was moved, made or changed";
    std::filesystem::permissions(File(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  }
}

// SQLite drops a -wal it cannot read as a journal without a word: the store keeps it aside, so
// whatever it holds can still be looked at, and opens the save from its last checkpoint.
TEST_F(SqliteStoreTest, AGarbageJournalIsKeptAsideAndTheSaveOpensFromItsLastCheckpoint) {
  struct Case {
    const char* name;
    std::string journal;
  };
  std::string flipped;  // a real journal's header with one byte changed
  {
    // A killed process leaves its commits in the journal: take its header.
    std::filesystem::create_directories(File().parent_path());
    // Puts the tables in place and closes, so the child below adds its commit to an existing save.
    Open()->SetInt("checkpointed", 1);
    int status = InChild([&] {
      Log childLog;
      auto store = SqlitePreferenceStore::Open(File(), childLog);
      store->SetInt("in the journal", 2);
      raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    flipped = ReadBytes(File().string() + "-wal");
    ASSERT_GE(flipped.size(), 32u);
    // Byte 9 is among the first 24 bytes of the header, which its checksum covers. The XOR changes
    // the byte whatever it held, so the checksum no longer matches.
    flipped[9] ^= 0x40;
  }
  const Case cases[] = {
      {"text", std::string("this is not a journal at all, just a few words")},
      {"too short", std::string("\x37\x7f\x06\x82", 4)},
      {"a header whose checksum is wrong", flipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(File().parent_path());
    std::filesystem::create_directories(File().parent_path());
    // Closing right away checkpoints the value into the main file, so it does not depend on the
    // journal written over it next.
    Open()->SetInt("checkpointed", 1);
    const std::filesystem::path wal = File().string() + "-wal";
    WriteBytes(wal, c.journal);
    log.ClearRecords();
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent()) << store->Problem();
    EXPECT_EQ(store->GetInt("checkpointed"), 1);
    std::optional<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
      // rfind with position 0 tests for a prefix; the rest of the name varies, so the folder has
      // to be searched.
      if (entry.path().filename().string().rfind("prefs.sqlite-wal.damaged-", 0) == 0) kept = entry.path();
    }
    ASSERT_TRUE(kept.has_value()) << "the journal was not kept aside";
    EXPECT_EQ(ReadBytes(*kept), c.journal);
    EXPECT_TRUE(ErrorNames(wal, *kept)) << "no error names both paths";
  }
}

// A save of 0 bytes lost everything it held: said, not passed over.
TEST_F(SqliteStoreTest, AnEmptySaveIsToldAndStartsAgain) {
  std::filesystem::create_directories(File().parent_path());
  // SQLite itself takes a file of 0 bytes for a new, empty database and reports nothing, so the
  // warning has to come from the store.
  WriteBytes(File(), "");
  auto store = Open();
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, File().string() + " is empty"));
  store->SetInt("fresh", 1);
  EXPECT_EQ(store->GetInt("fresh"), 1);
}

TEST_F(SqliteStoreTest, JournalFilesMoveWithTheDamagedFileAndNamesNeverCollide) {
  std::filesystem::create_directories(File().parent_path());
  std::vector<std::filesystem::path> moved;
  for (std::string garbage : {"first damaged file", "second damaged file"}) {
    WriteBytes(File(), garbage + std::string(3000, '#'));
    WriteBytes(File().string() + "-wal", garbage + " wal");
    WriteBytes(File().string() + "-shm", garbage + " shm");
    auto store = Open();
    ASSERT_TRUE(store->MovedAsideTo().has_value());
    moved.push_back(*store->MovedAsideTo());
    // The suffix follows the new name, so the moved database and its journal still belong together
    // for SQLite.
    EXPECT_EQ(ReadBytes(moved.back().string() + "-wal"), garbage + " wal");
    EXPECT_EQ(ReadBytes(moved.back().string() + "-shm"), garbage + " shm");
    EXPECT_EQ(ReadBytes(moved.back()).substr(0, garbage.size()), garbage);
  }
  // Both damages usually land in the same second: the second must not overwrite the first.
  EXPECT_NE(moved[0], moved[1]);
  EXPECT_EQ(ReadBytes(moved[0]).substr(0, 5), "first");
  // One error for each damaged save, although three files moved each time.
  EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
}

TEST_F(SqliteStoreTest, FileHeldByAnotherProgramIsLeftUntouched) {
  struct Holder {
    const char* name;
    std::function<std::function<void()>(const std::filesystem::path&)> hold;  // returns the release
  };
  const Holder holders[] = {
      {"a second copy of the game",
       [](const std::filesystem::path& f) -> std::function<void()> {
         // Shared pointers, because std::function needs a callable that can be copied. The release
         // keeps the log as well, so it outlives the store that was opened with it.
         auto log = std::make_shared<Log>();
         std::shared_ptr<SqlitePreferenceStore> first = SqlitePreferenceStore::Open(f, *log);
         EXPECT_EQ(first->GetInt("gold_saved"), 77);
         return [first, log]() mutable { first.reset(); };
       }},
      {"another program's exclusive lock",
       [](const std::filesystem::path& f) -> std::function<void()> {
         sqlite3* other = nullptr;
         EXPECT_EQ(sqlite3_open(f.c_str(), &other), SQLITE_OK);
         // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode set
         // before it keeps other connections out altogether.
         EXPECT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                                nullptr),
                   SQLITE_OK);
         return [other] {
           sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
           sqlite3_close(other);
         };
       }},
  };
  Open()->SetInt("gold_saved", 77);
  for (const Holder& h : holders) {
    SCOPED_TRACE(h.name);
    log.ClearRecords();
    std::function<void()> release = h.hold(File());
    {
      auto store = Open();
      EXPECT_FALSE(store->IsPersistent());
      EXPECT_FALSE(store->MovedAsideTo().has_value());
      EXPECT_TRUE(log.Contains(LogSeverity::Error, File().string()));
      EXPECT_TRUE(log.Contains(LogSeverity::Error, "left it untouched"));
      // Still a working store for this run.
      store->SetInt("gold_saved", 5);
      EXPECT_EQ(store->GetInt("gold_saved"), 5);
    }
    // Called once the fallback store is gone, so that store both ran and closed while the file was
    // held.
    release();
    log.ClearRecords();
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    // The 5 written above lived in memory for that run; the file still holds 77.
    EXPECT_EQ(store->GetInt("gold_saved"), 77);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
  }
}

TEST_F(SqliteStoreTest, NoUsableFolderFallsBackToMemoryWithAnError) {
  // A plain file where the data folder should be.
  const std::filesystem::path blocker = _folder.Path() / "blocker";
  WriteBytes(blocker, "not a folder");
  // The parent of this path is a plain file, so no folder can be created or opened there.
  auto store = SqlitePreferenceStore::Open(blocker / "prefs.sqlite", log);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.Contains(LogSeverity::Error, blocker.string()));
  store->SetString("k", "v");
  store->SetInt("i", 3);
  EXPECT_EQ(store->GetString("k"), "v");
  EXPECT_EQ(store->GetInt("i"), 3);
  EXPECT_EQ(ReadBytes(blocker), "not a folder");
}

// A file-size limit makes the file system refuse to grow the store's files, as a full disk does.
TEST_F(SqliteStoreTest, FailedWritesAreLoggedAndLoseNothingCommitted) {
  Open()->SetInt("kept", 1);
  int status = InChild([&] {
    Log childLog;
    auto store = SqlitePreferenceStore::Open(File(), childLog);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Once ignored, the
    // write fails with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit small = limit;
    // Lowers the soft limit alone, so the process may raise it again later. At 64 KiB it leaves
    // room for small writes, while the 1 MiB value below is 16 times too large.
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);

    const std::string big(1 << 20, 'b');
    store->SetString("big", big);
    if (!childLog.Contains(LogSeverity::Error, "\"big\"")) _exit(10);
    {
      PreferenceStore::Batch batch(*store);
      store->SetInt("batched", 2);
      store->SetString("big in batch", big);
      store->SetInt("after big in batch", 4);  // part of the same change: refused too
    }
    // One error from the single write and at least one more from the batch.
    if (childLog.Count(LogSeverity::Error) < 2) _exit(11);
    // The game stops on this, in plain words (a file-size limit reads as a write error, a full
    // disk as "the disk is full").
    if (store->Failure().find(File().string() + " cannot be written: the disk") == std::string::npos) {
      std::fprintf(stderr, "failure: %s\n", store->Failure().c_str());
      _exit(13);
    }

    setrlimit(RLIMIT_FSIZE, &limit);
    childLog.ClearRecords();
    // The same store must write again once there is room, without being reopened.
    store->SetInt("after", 3);
    if (childLog.Count(LogSeverity::Error) != 0) _exit(12);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
  // 0 means the child ran to its end; 10 to 13 tell which of its checks failed.
  ASSERT_EQ(WEXITSTATUS(status), 0);

  auto store = Open();
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("big"));
  // The batch is one commit: none of it landed.
  EXPECT_FALSE(store->HasKey("batched"));
  EXPECT_FALSE(store->HasKey("big in batch"));
  EXPECT_FALSE(store->HasKey("after big in batch"));
  EXPECT_EQ(store->GetInt("after"), 3);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace Engine
