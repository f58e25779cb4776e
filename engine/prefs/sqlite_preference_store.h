#pragma once
// The preference store on disk: one SQLite file in the data folder, in WAL journal mode with
// synchronous=NORMAL. A write that returned is committed: outside a batch every Set/Delete is its
// own transaction, inside one the batch commits when it ends, all or nothing (a write that fails
// inside a batch gives up the whole batch, logged). That survives the process being
// killed at any moment after the write returned (the commit is in the WAL file, which the system
// keeps after the process dies); a power cut may lose the last commits but never damages the file.
// The file is locked for as long as the store is open: one store per file, across processes too.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

struct sqlite3_stmt;

namespace Engine {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens (creating the folder and the file if missing) the store in `file`. Only a damaged file
  // (SQLite finds no database or a malformed one, or our own file fails its checks) is moved aside
  // to "<file>.damaged-YYYYMMDD-HHMMSS" with its -wal and -shm files, an error naming both paths is
  // logged and an empty store is started in its place. A -wal file that is no journal is moved
  // aside alone ("<file>-wal.damaged-..."), with an error naming both paths, and the file opens
  // from its last checkpoint. A file that merely cannot be used (permissions, no space, a folder in
  // the way, held by another process, another program's or another version's database) is left
  // untouched. When no file can be used the store keeps its values in memory for this run
  // (IsPersistent() is false), says so in the log and tells why in Problem(). Never returns null.
  // `log` must outlive the store.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file, Log& log);
  ~SqlitePreferenceStore() override;

  // The file asked for at Open.
  const std::filesystem::path& File() const { return _file; }
  // False when no file could be used and the values live in memory only.
  bool IsPersistent() const { return _persistent; }
  // Why no file is used, in plain words ("it is a folder, not a file"); empty when IsPersistent().
  const std::string& Problem() const { return _problem; }
  // Where Open moved a damaged file, if it did.
  const std::optional<std::filesystem::path>& MovedAsideTo() const { return _movedAsideTo; }

  // Commits made by this store since it was opened: every write outside a batch, and every
  // outermost batch that committed.
  uint64_t CommitCount() const { return _commits; }

  // ---- crash testing (the crash harness; never set in a normal run) ----
  // Kills the process (SIGKILL, as a crash would) just before commit number `n` (1-based) reaches
  // the file; 0 never does.
  void SetCrashAtCommit(uint64_t n) { _crashAtCommit = n; }
  // Appends every commit to `trace` as it lands: a line "commit N", one line per change in it
  // ("set<TAB>kind<TAB>key<TAB>value", kind int|float|text; "del<TAB>key"; "clear"), then "end".
  // Tabs, line breaks and backslashes in keys and texts are written as \t, \n and \\. False when
  // the file cannot be opened.
  bool SetCommitTrace(const std::filesystem::path& trace);
  // Reads PLINKOROLL_CRASH_AT_COMMIT (a commit number) and PLINKOROLL_COMMIT_TRACE (a file) from the
  // environment and applies them; logs a warning for each one set.
  void ApplyCrashTestEnvironment();

  // The SQLite connection and its prepared statements; defined in the .cpp.
  struct Connection;

 protected:
  std::optional<PreferenceValue> Read(std::string_view key) const override;
  void Write(std::string_view key, const PreferenceValue& value) override;
  bool Contains(std::string_view key) const override;
  void Erase(std::string_view key) override;
  void EraseAll() override;
  std::vector<std::string> Keys() const override;
  void OnBatchBegin() override;
  void OnBatchEnd() override;

 private:
  SqlitePreferenceStore(std::filesystem::path file, Log& log, std::unique_ptr<Connection> connection,
                        bool persistent);
  // Logs a failed write; inside a batch the whole batch is then given up.
  void ReportWriteFailure(std::string_view what, int code);
  // Whether a write may go ahead: false (logged) inside a batch that already failed.
  bool BatchAccepts(std::string_view what);
  // Whether BatchAccepts would refuse (and log), without building the text it logs.
  bool BatchRefuses() const { return InBatch() && _batchFailed; }
  // Counts the commit about to be made and kills the process when it is the one asked for.
  void BeforeCommit();
  // Writes the changes of the commit that just landed to the trace.
  void AfterCommit();
  void TraceChange(std::string line);
  // Steps a statement that changes the store; SQLITE_OK or the failing code.
  int RunChange(sqlite3_stmt* statement, std::string traceLine);

  std::filesystem::path _file;
  Log& _log;
  std::unique_ptr<Connection> _connection;
  bool _persistent;
  std::optional<std::filesystem::path> _movedAsideTo;
  std::string _problem;
  // True while the batch's transaction is open on the connection.
  bool _transactionOpen = false;
  // A write of the open batch failed (or it could not begin): none of it is saved.
  bool _batchFailed = false;
  int _batchChanges = 0;
  uint64_t _commits = 0;
  uint64_t _crashAtCommit = 0;
  std::FILE* _trace = nullptr;
  std::vector<std::string> _pendingTrace;
};

}  // namespace Engine
