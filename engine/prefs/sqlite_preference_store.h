#pragma once
// The preference store on disk: one SQLite file in the data folder, in WAL journal mode with
// synchronous=NORMAL. A write that returned is committed: outside a batch every Set/Delete is its
// own transaction, inside one the batch commits when it ends. That survives the process being
// killed at any moment after the write returned (the commit is in the WAL file, which the system
// keeps after the process dies); a power cut may lose the last commits but never damages the file.
// The file is locked for as long as the store is open: one store per file, across processes too.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace Engine {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens (creating the folder and the file if missing) the store in `file`. A file that cannot be
  // opened or is damaged (not a database, failing the quick check, another schema) is moved aside
  // to "<file>.damaged-YYYYMMDD-HHMMSS" with its -wal and -shm files, an error naming both paths is
  // logged and an empty store is started in its place. A file held by another process (a second
  // copy of the game included), or one that cannot be replaced, is left untouched. When no file can
  // be used the store keeps its values in memory for this run (IsPersistent() is false) and says so
  // in the log. Never returns null. `log` must outlive the store.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file, Log& log);
  ~SqlitePreferenceStore() override;

  // The file asked for at Open.
  const std::filesystem::path& File() const { return _file; }
  // False when no file could be used and the values live in memory only.
  bool IsPersistent() const { return _persistent; }
  // Where Open moved a damaged file, if it did.
  const std::optional<std::filesystem::path>& MovedAsideTo() const { return _movedAsideTo; }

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
  // Logs a failed write and notices when it rolled back the open batch.
  void ReportWriteFailure(std::string_view what, int code);

  std::filesystem::path _file;
  Log& _log;
  std::unique_ptr<Connection> _connection;
  bool _persistent;
  std::optional<std::filesystem::path> _movedAsideTo;
  // True while the batch's transaction is open on the connection.
  bool _transactionOpen = false;
};

}  // namespace Engine
