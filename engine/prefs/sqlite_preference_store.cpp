#include "engine/prefs/sqlite_preference_store.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

// Marks the file as ours ("PLKR") so a database of another program is never taken for the store.
constexpr int ApplicationId = 0x504C4B52;
constexpr int SchemaVersion = 1;
// The file stays locked by whoever holds it for a whole run, so waiting long gains nothing; this
// only rides out a copy of the game that is just shutting down.
constexpr int BusyTimeoutMs = 500;

// Stored in the `kind` column; the value column has no declared type, so SQLite keeps each value
// in the storage class it was bound with.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

constexpr const char* CreateSchemaSql =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value"
    ") WITHOUT ROWID;";

enum class OpenFailure {
  None,
  // SQLite reports the file as no database or as malformed (or it is our own file, damaged): it
  // is moved aside.
  Damaged,
  // The file may be fine but cannot be used now or by this copy of the game (permissions, no
  // space, a folder in the way, held by another process, another program's or another version's
  // database): it is left as it is.
  Unavailable,
};

OpenFailure Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_OK: return OpenFailure::None;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return OpenFailure::Damaged;
    default: return OpenFailure::Unavailable;
  }
}

// What a failing SQLite code means, in the player's words; the system's error number, when the
// failure came from the file system, says it more exactly.
std::string PlainWords(int code, int systemError = 0) {
  switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "the game may not use it (permission denied)";
    default: break;
  }
  switch (code & 0xff) {
    case SQLITE_CANTOPEN: return "the file cannot be opened";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the game may not use it (permission denied)";
    case SQLITE_READONLY: return "the game may not write it (it is read-only)";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "it is in use by another copy of the game or another program";
    case SQLITE_NOMEM: return "there is not enough memory";
    case SQLITE_IOERR: return "the disk cannot be read or written";
    case SQLITE_CORRUPT: return "it is damaged";
    case SQLITE_NOTADB: return "it is not a database";
    default: return "it cannot be opened";
  }
}

std::string Describe(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  text += " (code " + std::to_string(code);
  if (const int system = db ? sqlite3_system_errno(db) : 0; system != 0) text += ", " + std::string(std::strerror(system));
  return text + ")";
}

std::string Quoted(std::string_view key) {
  std::string text;
  text.reserve(key.size() + 2);
  text.push_back('"');
  text.append(key);
  text.push_back('"');
  return text;
}

// Resets a statement and drops its bindings when the scope ends, so a statement is always ready
// for the next call, whatever path the current one leaves by.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* operator->() const { return _statement; }
  operator sqlite3_stmt*() const { return _statement; }

 private:
  sqlite3_stmt* _statement;
};

// Keys and texts are always bound as parameters, with their length, so any byte sequence (quotes,
// SQL text, NULs) is stored literally.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

struct SqlitePreferenceStore::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* exists = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    for (sqlite3_stmt* s : {select, exists, upsert, erase, eraseAll, begin, commit, rollback}) {
      sqlite3_finalize(s);
    }
    // The last connection to close checkpoints the WAL into the main file and removes it.
    sqlite3_close_v2(db);
  }

  // Runs a statement that returns no rows of interest.
  int Run(sqlite3_stmt* statement) {
    StatementUse use(statement);
    int rc = sqlite3_step(use);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
  }
};

namespace {

struct OpenAttempt {
  std::unique_ptr<SqlitePreferenceStore::Connection> connection;
  OpenFailure failure = OpenFailure::None;
  std::string reason;
};

OpenAttempt Fail(sqlite3* db, int code, std::string_view during) {
  OpenAttempt attempt;
  attempt.failure = Classify(code);
  if (attempt.failure == OpenFailure::None) attempt.failure = OpenFailure::Unavailable;
  attempt.reason = PlainWords(code, db ? sqlite3_system_errno(db) : 0) + " (" + std::string(during) + ": " +
                   Describe(db, code) + ")";
  return attempt;
}

// The file is damaged: it is moved aside.
OpenAttempt Refuse(std::string reason) {
  OpenAttempt attempt;
  attempt.failure = OpenFailure::Damaged;
  attempt.reason = std::move(reason);
  return attempt;
}

// The file cannot be used but may be fine: it is left as it is.
OpenAttempt LeaveAlone(std::string reason) {
  OpenAttempt attempt;
  attempt.failure = OpenFailure::Unavailable;
  attempt.reason = std::move(reason);
  return attempt;
}

// Runs a one-value query; the value's text, or nothing on failure (`code` tells why).
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return std::nullopt;
  std::optional<std::string> result;
  code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    result = text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    code = SQLITE_OK;
  } else if (code == SQLITE_DONE) {
    result = std::string();
    code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return result;
}

// An empty database is `fresh`; any other must carry exactly our schema.
OpenAttempt CheckSchema(sqlite3* db, bool& fresh) {
  int code = SQLITE_OK;
  auto objects = QueryText(db, "SELECT count(*) FROM sqlite_schema", code);
  if (!objects) return Fail(db, code, "reading the schema");
  auto applicationId = QueryText(db, "PRAGMA application_id", code);
  if (!applicationId) return Fail(db, code, "reading the application id");
  auto version = QueryText(db, "PRAGMA user_version", code);
  if (!version) return Fail(db, code, "reading the schema version");

  fresh = *objects == "0" && *applicationId == "0" && *version == "0";
  if (fresh) return {};
  if (*applicationId != std::to_string(ApplicationId)) {
    return LeaveAlone("it is not this game's save but another program's database (application id " +
                      *applicationId + ")");
  }
  if (*version != std::to_string(SchemaVersion)) {
    return LeaveAlone("it was written by another version of the game (save format " + *version + ", this game reads " +
                      std::to_string(SchemaVersion) + ")");
  }
  sqlite3_stmt* info = nullptr;
  code = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &info, nullptr);
  if (code != SQLITE_OK) return Fail(db, code, "reading the table layout");
  std::string columns;
  while ((code = sqlite3_step(info)) == SQLITE_ROW) {
    if (!columns.empty()) columns += ",";
    columns += reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
  }
  sqlite3_finalize(info);
  if (code != SQLITE_DONE) return Fail(db, code, "reading the table layout");
  // Our marks on another layout: our own file, damaged.
  if (columns != "key,kind,value") return Refuse("it is damaged: unexpected table layout (" + columns + ")");
  return {};
}

OpenAttempt CreateSchema(sqlite3* db) {
  std::string sql = std::string("BEGIN IMMEDIATE; ") + CreateSchemaSql +
                    " PRAGMA application_id = " + std::to_string(ApplicationId) +
                    "; PRAGMA user_version = " + std::to_string(SchemaVersion) + "; COMMIT;";
  int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    OpenAttempt attempt = Fail(db, code, "creating the schema");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return attempt;
  }
  return {};
}

// SQLite's file header; a file that does not start with it is refused before SQLite touches it,
// so neither the file nor its journal files change before they are moved aside.
constexpr std::string_view HeaderMagic{"SQLite format 3\0", 16};

std::optional<std::string> ForeignFileReason(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;  // missing or unreadable: SQLite will say what is wrong
  char header[16];
  size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  if (got == 0) return std::nullopt;  // an empty file is a new, empty database
  if (std::string_view(header, got) != HeaderMagic) return "it is not a database (no SQLite header)";
  return std::nullopt;
}

// Opens and checks one database; `path` may be ":memory:". Nothing is written to the file before
// it has passed the checks.
OpenAttempt TryOpen(const std::string& path, Log&) {
  if (path != ":memory:") {
    if (auto reason = ForeignFileReason(path)) return Refuse(*reason);
  }
  auto connection = std::make_unique<SqlitePreferenceStore::Connection>();
  int code = sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3* db = connection->db;
  if (code != SQLITE_OK) return Fail(db, code, "opening");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, BusyTimeoutMs);
  // Closing a connection checkpoints its WAL into the file: not while the file may be damaged.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // The game is the file's only user: holding the lock for the whole run spares every read and
  // write the shared-memory locking of WAL (about four times faster reads), and a second copy of
  // the game gets "database is locked" instead of interleaving its progress with ours.
  auto locking = QueryText(db, "PRAGMA locking_mode = EXCLUSIVE", code);
  if (!locking) return Fail(db, code, "setting the locking mode");

  // The first read of the file: a damaged one shows up here.
  auto check = QueryText(db, "PRAGMA quick_check", code);
  if (!check) return Fail(db, code, "checking the file");
  if (*check != "ok") return Refuse("it is damaged (quick check: " + *check + ")");

  bool fresh = false;
  OpenAttempt schema = CheckSchema(db, fresh);
  if (schema.failure != OpenFailure::None) return schema;

  auto mode = QueryText(db, "PRAGMA journal_mode = WAL", code);
  if (!mode) return Fail(db, code, "switching to the WAL journal");
  if (*mode != "wal" && !(path == ":memory:" && *mode == "memory")) {
    return LeaveAlone("its journal cannot be used (switching to the WAL journal gave " + *mode + ")");
  }
  // In WAL mode NORMAL syncs at checkpoints only: a commit is safe from a process crash, and a
  // power cut can lose the newest commits but cannot damage the file.
  auto sync = QueryText(db, "PRAGMA synchronous = NORMAL", code);
  if (!sync) return Fail(db, code, "setting synchronous");
  if (fresh) {
    OpenAttempt created = CreateSchema(db);
    if (created.failure != OpenFailure::None) return created;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  struct {
    sqlite3_stmt** target;
    const char* sql;
  } statements[] = {
      {&connection->select, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&connection->exists, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&connection->upsert, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&connection->erase, "DELETE FROM prefs WHERE key = ?1"},
      {&connection->eraseAll, "DELETE FROM prefs"},
      {&connection->begin, "BEGIN IMMEDIATE"},
      {&connection->commit, "COMMIT"},
      {&connection->rollback, "ROLLBACK"},
  };
  for (auto& s : statements) {
    code = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
    if (code != SQLITE_OK) return Fail(db, code, std::string("preparing ") + s.sql);
  }

  if (sqlite3_db_readonly(db, "main") == 1) return LeaveAlone("the game may not write it (it is read-only)");
  OpenAttempt attempt;
  attempt.connection = std::move(connection);
  return attempt;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

bool ExistsAtAll(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found &&
         !ec;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves `file` and its -wal and -shm files to a free "<file>.damaged-<time stamp>[-n]" name, so
// that the moved database still opens with its journal. Returns the new name, or nothing with
// `error` set (the files that could not be moved stay where they are).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::string base = ".damaged-" + TimeStamp();
  std::filesystem::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
    if (!ExistsAtAll(target) && !ExistsAtAll(WithSuffix(target, "-wal")) &&
        !ExistsAtAll(WithSuffix(target, "-shm"))) {
      break;
    }
    if (n == 1000) {
      error = "no free name beside it";
      return std::nullopt;
    }
  }
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* journal : {"-wal", "-shm"}) {
    std::filesystem::path from = WithSuffix(file, journal);
    if (!ExistsAtAll(from)) continue;
    std::filesystem::rename(from, WithSuffix(target, journal), ec);
    if (ec) {
      // A journal left beside a fresh file would be replayed into it: refuse to go on.
      error = "moved the file to " + target.string() + " but not " + from.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

// What keeps the file (or its journals, or its folder) from being used, checked before SQLite
// touches anything: a folder in the way, or permissions. Nothing when it may be opened.
std::optional<std::string> FileSystemProblem(const std::filesystem::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path path = WithSuffix(file, suffix);
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) continue;
    const std::string what = *suffix ? "its journal " + path.string() : std::string("it");
    if (status.type() == std::filesystem::file_type::directory) return what + " is a folder, not a file";
    if (status.type() != std::filesystem::file_type::regular) return what + " is not a plain file";
    if (::access(path.c_str(), R_OK) != 0) return "the game may not read " + (*suffix ? what : std::string("it")) + " (" + std::strerror(errno) + ")";
    if (::access(path.c_str(), W_OK) != 0) return "the game may not write " + (*suffix ? what : std::string("it")) + " (" + std::strerror(errno) + ")";
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "the game may not write in its folder " + folder.string() + " (" + std::strerror(errno) + ")";
  }
  return std::nullopt;
}

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Why a WAL file is no journal SQLite wrote (its 32-byte header: magic, format version, checksum),
// or nothing when it is one (or empty, or absent). Its frames are left to SQLite, which ignores
// the ones a crash left unfinished.
std::optional<std::string> DamagedJournalReason(const std::filesystem::path& wal) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(wal, ec)) return std::nullopt;
  const uintmax_t size = std::filesystem::file_size(wal, ec);
  if (ec || size == 0) return std::nullopt;
  std::FILE* file = std::fopen(wal.c_str(), "rb");
  if (!file) return std::nullopt;  // FileSystemProblem has spoken about permissions
  unsigned char header[32];
  const size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  if (got < sizeof header) return "too short for a journal (" + std::to_string(size) + " bytes)";
  const uint32_t magic = BigEndian32(header);
  if (magic != 0x377f0682 && magic != 0x377f0683) return "no journal header";
  if (BigEndian32(header + 4) != 3007000) return "unknown journal format " + std::to_string(BigEndian32(header + 4));
  // The header's checksum over its first 24 bytes, in the byte order the magic names.
  const bool bigEndian = magic == 0x377f0683;
  uint32_t s0 = 0, s1 = 0;
  for (int i = 0; i < 24; i += 8) {
    auto word = [&](int at) {
      const unsigned char* p = header + at;
      return bigEndian ? BigEndian32(p)
                       : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
    };
    s0 += word(i) + s1;
    s1 += word(i + 4) + s0;
  }
  if (s0 != BigEndian32(header + 24) || s1 != BigEndian32(header + 28)) return "its header checksum is wrong";
  return std::nullopt;
}

// Moves a damaged journal to a free "<journal>.damaged-<time stamp>[-n]" name.
std::optional<std::filesystem::path> MoveJournalAside(const std::filesystem::path& wal, std::string& error) {
  const std::string base = ".damaged-" + TimeStamp();
  for (int n = 1; n <= 1000; ++n) {
    std::filesystem::path target = WithSuffix(wal, n == 1 ? base : base + "-" + std::to_string(n));
    if (ExistsAtAll(target)) continue;
    std::error_code ec;
    std::filesystem::rename(wal, target, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    return target;
  }
  error = "no free name beside it";
  return std::nullopt;
}

constexpr const char* MemoryOnly = "keeping preferences in memory for this run; nothing will be saved";

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file, Log& log) {
  const std::string name = file.string();
  auto inMemory = [&](std::string problem) {
    OpenAttempt memory = TryOpen(":memory:", log);
    if (!memory.connection) {
      // Only when even memory is short; the store then answers defaults and logs every write.
      log.Error("Preferences: cannot open an in-memory store either: " + memory.reason);
    }
    auto store = std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(file, log, std::move(memory.connection), false));
    store->SetFailure("the save " + name + " cannot be used: " + problem);
    store->_problem = std::move(problem);
    return store;
  };

  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    const std::string problem = "its folder " + file.parent_path().string() + " cannot be made (" + ec.message() + ")";
    log.Error("Preferences: cannot use " + name + ": " + problem + "; " + MemoryOnly);
    return inMemory(problem);
  }

  if (std::optional<std::string> problem = FileSystemProblem(file)) {
    log.Error("Preferences: cannot use " + name + ": " + *problem + "; left it untouched; " + MemoryOnly);
    return inMemory(*problem);
  }
  // A journal that is no journal would be dropped by SQLite without a word: it is kept aside.
  // (A file that is no database at all goes aside whole, with its journals, below.)
  const std::filesystem::path wal = WithSuffix(file, "-wal");
  std::optional<std::string> badJournal = ForeignFileReason(name) ? std::nullopt : DamagedJournalReason(wal);
  if (std::optional<std::string> bad = badJournal) {
    std::string moveError;
    std::optional<std::filesystem::path> moved = MoveJournalAside(wal, moveError);
    if (!moved) {
      const std::string problem = "its journal " + wal.string() + " is damaged (" + *bad +
                                  ") and cannot be moved aside (" + moveError + ")";
      log.Error("Preferences: cannot use " + name + ": " + problem + "; " + MemoryOnly);
      return inMemory(problem);
    }
    log.Error("Preferences: the journal " + wal.string() + " of " + name + " is damaged (" + *bad + "); moved it to " +
              moved->string() + "; the save goes on from its last checkpoint");
  }
  if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec &&
      !ExistsAtAll(wal)) {
    log.Warning("Preferences: " + name + " is empty (0 bytes): a save that lost everything; starting a new one in it");
  }

  const bool existed = ExistsAtAll(file);
  const bool hadJournal = ExistsAtAll(wal);
  const bool hadShm = ExistsAtAll(WithSuffix(file, "-shm"));
  OpenAttempt attempt = TryOpen(name, log);
  if (attempt.failure == OpenFailure::None) {
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(file, log, std::move(attempt.connection), true));
  }
  // Close before touching the files: the failed connection may hold them open.
  attempt.connection.reset();
  // The empty journal files SQLite made for its look are not left behind.
  for (auto [suffix, had] : {std::pair{"-wal", hadJournal}, std::pair{"-shm", hadShm}}) {
    const std::filesystem::path made = WithSuffix(file, suffix);
    if (!had && std::filesystem::is_regular_file(made, ec) && std::filesystem::file_size(made, ec) == 0 && !ec) {
      std::filesystem::remove(made, ec);
    }
  }

  if (!existed) {
    log.Error("Preferences: cannot create " + name + ": " + attempt.reason + "; " + MemoryOnly);
    return inMemory(attempt.reason);
  }
  if (attempt.failure == OpenFailure::Unavailable) {
    log.Error("Preferences: cannot use " + name + ": " + attempt.reason + "; left it untouched; " + MemoryOnly);
    return inMemory(attempt.reason);
  }

  std::string moveError;
  std::optional<std::filesystem::path> moved = MoveAside(file, moveError);
  if (!moved) {
    const std::string problem = attempt.reason + ", and it cannot be moved aside (" + moveError + ")";
    log.Error("Preferences: cannot use " + name + ": " + problem + "; " + MemoryOnly);
    return inMemory(problem);
  }
  log.Error("Preferences: " + name + " is damaged: " + attempt.reason + "; moved it to " + moved->string() +
            " and started with empty preferences");

  OpenAttempt fresh = TryOpen(name, log);
  std::unique_ptr<SqlitePreferenceStore> store;
  if (fresh.failure == OpenFailure::None) {
    store.reset(new SqlitePreferenceStore(file, log, std::move(fresh.connection), true));
  } else {
    fresh.connection.reset();
    log.Error("Preferences: cannot create a fresh " + name + ": " + fresh.reason + "; " + MemoryOnly);
    store = inMemory("the damaged save was moved to " + moved->string() + " but a new one cannot be made: " +
                     fresh.reason);
  }
  store->_movedAsideTo = std::move(moved);
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Log& log,
                                             std::unique_ptr<Connection> connection, bool persistent)
    : _file(std::move(file)), _log(log), _connection(std::move(connection)), _persistent(persistent) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (_transactionOpen && _connection) {
    // A batch still open at shutdown: its writes returned, so they are kept (unless one failed).
    _log.Warning("Preferences: closing " + _file.string() + " inside a batch; committing it");
    OnBatchEnd();
  }
  if (_trace) std::fclose(_trace);
}

namespace {

// Keys and texts in the commit trace: one line per change, tab-separated.
std::string TraceEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// "set<TAB>kind<TAB>key<TAB>value".
std::string TraceSet(std::string_view key, const PreferenceValue& value) {
  std::string kind, text;
  if (const int* i = std::get_if<int>(&value)) {
    kind = "int";
    text = std::to_string(*i);
  } else if (const float* f = std::get_if<float>(&value)) {
    char number[32];
    std::snprintf(number, sizeof number, "%.9g", static_cast<double>(*f));
    kind = "float";
    text = number;
  } else {
    kind = "text";
    text = TraceEscaped(std::get<std::string>(value));
  }
  return "set\t" + kind + "\t" + TraceEscaped(key) + "\t" + text;
}

}  // namespace

bool SqlitePreferenceStore::SetCommitTrace(const std::filesystem::path& trace) {
  if (_trace) std::fclose(_trace);
  _trace = std::fopen(trace.c_str(), "a");
  if (!_trace) {
    _log.Error("Preferences: cannot open the commit trace " + trace.string());
    return false;
  }
  return true;
}

void SqlitePreferenceStore::ApplyCrashTestEnvironment() {
  if (const char* at = std::getenv("PLINKOROLL_CRASH_AT_COMMIT"); at && *at) {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(at, &end, 10);
    if (end && *end == '\0' && n > 0) {
      _crashAtCommit = n;
      _log.Warning("Preferences: crash test: the game will be killed before commit " + std::to_string(n));
    } else {
      _log.Warning(std::string("Preferences: PLINKOROLL_CRASH_AT_COMMIT is not a commit number: ") + at);
    }
  }
  if (const char* trace = std::getenv("PLINKOROLL_COMMIT_TRACE"); trace && *trace) {
    if (SetCommitTrace(trace)) _log.Warning(std::string("Preferences: crash test: every commit is written to ") + trace);
  }
}

void SqlitePreferenceStore::BeforeCommit() {
  ++_commits;
  if (_crashAtCommit != 0 && _commits == _crashAtCommit) {
    if (_trace) std::fflush(_trace);
    raise(SIGKILL);
  }
}

void SqlitePreferenceStore::AfterCommit() {
  if (_trace) {
    std::fprintf(_trace, "commit %" PRIu64 "\n", _commits);
    for (const std::string& line : _pendingTrace) std::fprintf(_trace, "%s\n", line.c_str());
    std::fputs("end\n", _trace);
    std::fflush(_trace);
  }
  _pendingTrace.clear();
}

void SqlitePreferenceStore::TraceChange(std::string line) {
  if (_trace) _pendingTrace.push_back(std::move(line));
}

void SqlitePreferenceStore::ReportWriteFailure(std::string_view what, int code) {
  sqlite3* db = _connection ? _connection->db : nullptr;
  const std::string reason = PlainWords(code, db ? sqlite3_system_errno(db) : 0) + " (" + Describe(db, code) + ")";
  _log.Error("Preferences: cannot " + std::string(what) + " in " + _file.string() + ": " + reason);
  SetFailure("the save " + _file.string() + " cannot be written: " + reason);
  if (InBatch()) {
    // A change that spans keys is saved whole or not at all: the batch's other writes go too.
    _batchFailed = true;
    if (_transactionOpen && _connection && sqlite3_get_autocommit(_connection->db)) _transactionOpen = false;
  }
}

bool SqlitePreferenceStore::BatchAccepts(std::string_view what) {
  if (!InBatch() || !_batchFailed) return true;
  _log.Error("Preferences: not saving " + std::string(what) + " in " + _file.string() +
             ": an earlier write of the same change failed, so none of it is saved");
  return false;
}

std::optional<PreferenceValue> SqlitePreferenceStore::Read(std::string_view key) const {
  if (!_connection) return std::nullopt;
  StatementUse select(_connection->select);
  BindText(select, 1, key);
  int rc = sqlite3_step(select);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    _log.Error("Preferences: cannot read " + Quoted(key) + " from " + _file.string() + ": " +
               Describe(_connection->db, rc));
    return std::nullopt;
  }
  const int storage = sqlite3_column_type(select, 1);
  switch (static_cast<Kind>(sqlite3_column_int(select, 0))) {
    case Kind::Int: {
      sqlite3_int64 value = sqlite3_column_int64(select, 1);
      if (storage != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
          value > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return PreferenceValue(static_cast<int>(value));
    }
    case Kind::Float:
      // SQLite stores a NaN as NULL.
      if (storage == SQLITE_NULL) return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
      if (storage != SQLITE_FLOAT) return std::nullopt;
      return PreferenceValue(static_cast<float>(sqlite3_column_double(select, 1)));
    case Kind::Text: {
      if (storage != SQLITE_TEXT) return std::nullopt;
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
      return PreferenceValue(std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 1))));
    }
  }
  return std::nullopt;
}

// A write outside a batch is its own commit, made by the statement itself; inside one it waits for
// the batch's commit.
int SqlitePreferenceStore::RunChange(sqlite3_stmt* statement, std::string traceLine) {
  const bool ownCommit = !_transactionOpen;
  if (ownCommit) BeforeCommit();
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    if (ownCommit) --_commits;
    return rc;
  }
  TraceChange(std::move(traceLine));
  if (ownCommit) {
    AfterCommit();
  } else {
    ++_batchChanges;
  }
  return SQLITE_OK;
}

void SqlitePreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
  if (!_connection) {
    _log.Error("Preferences: no store open; cannot save " + Quoted(key));
    return;
  }
  // The key's quoted text is built only when a refusal is logged: a write allocates nothing.
  if (BatchRefuses() && !BatchAccepts(Quoted(key))) return;
  StatementUse upsert(_connection->upsert);
  BindText(upsert, 1, key);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int(upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Float));
    sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
  } else {
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Text));
    BindText(upsert, 3, std::get<std::string>(value));
  }
  int rc = RunChange(upsert, _trace ? TraceSet(key, value) : std::string());
  if (rc != SQLITE_OK) ReportWriteFailure("save " + Quoted(key), rc);
}

bool SqlitePreferenceStore::Contains(std::string_view key) const {
  if (!_connection) return false;
  StatementUse exists(_connection->exists);
  BindText(exists, 1, key);
  int rc = sqlite3_step(exists);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    _log.Error("Preferences: cannot look up " + Quoted(key) + " in " + _file.string() + ": " +
               Describe(_connection->db, rc));
  }
  return false;
}

void SqlitePreferenceStore::Erase(std::string_view key) {
  if (!_connection) return;
  if (BatchRefuses() && !BatchAccepts("the deletion of " + Quoted(key))) return;
  StatementUse erase(_connection->erase);
  BindText(erase, 1, key);
  int rc = RunChange(erase, _trace ? "del\t" + TraceEscaped(key) : std::string());
  if (rc != SQLITE_OK) ReportWriteFailure("delete " + Quoted(key), rc);
}

void SqlitePreferenceStore::EraseAll() {
  if (!_connection) return;
  if (!BatchAccepts("the deletion of every key")) return;
  StatementUse eraseAll(_connection->eraseAll);
  if (int rc = RunChange(eraseAll, "clear"); rc != SQLITE_OK) ReportWriteFailure("delete all keys", rc);
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  std::vector<std::string> keys;
  if (!_connection) return keys;
  // Rare (a snapshot of the whole save): a statement of its own rather than a kept one.
  sqlite3_stmt* all = nullptr;
  int rc = sqlite3_prepare_v2(_connection->db, "SELECT key FROM prefs ORDER BY key", -1, &all, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
      const char* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
      keys.emplace_back(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(all, 0)));
    }
  }
  if (rc != SQLITE_DONE) _log.Error("Preferences: cannot list the keys of " + _file.string() + ": " + Describe(_connection->db, rc));
  sqlite3_finalize(all);
  return keys;
}

void SqlitePreferenceStore::OnBatchBegin() {
  _batchFailed = false;
  _batchChanges = 0;
  _pendingTrace.clear();
  if (!_connection) return;
  int rc = _connection->Run(_connection->begin);
  if (rc != SQLITE_OK) {
    // Its writes then cannot be one change: none of them is saved (each refusal is logged).
    _log.Error("Preferences: cannot start a batch in " + _file.string() + ": " + Describe(_connection->db, rc));
    _batchFailed = true;
    return;
  }
  _transactionOpen = true;
}

void SqlitePreferenceStore::OnBatchEnd() {
  const bool failed = _batchFailed;
  _batchFailed = false;
  if (!_transactionOpen) {
    _pendingTrace.clear();
    return;
  }
  _transactionOpen = false;
  if (sqlite3_get_autocommit(_connection->db)) {  // already rolled back, and reported
    _pendingTrace.clear();
    return;
  }
  if (failed) {
    _connection->Run(_connection->rollback);
    _pendingTrace.clear();
    _log.Error("Preferences: a batch in " + _file.string() + " had a failed write; none of its writes were saved");
    return;
  }
  // A batch that changed nothing commits nothing: it is no write point.
  const bool changed = _batchChanges > 0;
  if (changed) BeforeCommit();
  int rc = _connection->Run(_connection->commit);
  if (rc == SQLITE_OK) {
    if (changed) AfterCommit();
    return;
  }
  if (changed) --_commits;
  _pendingTrace.clear();
  const std::string reason =
      PlainWords(rc, sqlite3_system_errno(_connection->db)) + " (" + Describe(_connection->db, rc) + ")";
  _log.Error("Preferences: cannot commit a batch to " + _file.string() + ": " + reason + "; its writes were not saved");
  SetFailure("the save " + _file.string() + " cannot be written: " + reason);
  if (!sqlite3_get_autocommit(_connection->db)) _connection->Run(_connection->rollback);
}

}  // namespace Engine
