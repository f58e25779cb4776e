#pragma once
// The engine's log: three severities, a console and file output, and an in-memory record that
// tests (and the developer tools) can read back.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogSeverity { Info, Warning, Error };

struct LogRecord {
  LogSeverity severity;
  std::string text;
};

const char* ToString(LogSeverity severity);

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view text) { Write(LogSeverity::Info, text); }
  void Warning(std::string_view text) { Write(LogSeverity::Warning, text); }
  void Error(std::string_view text) { Write(LogSeverity::Error, text); }
  void Write(LogSeverity severity, std::string_view text);

  // Console output goes to stderr; off by default so tests stay quiet.
  void SetConsole(bool on) { _console = on; }
  // Lines below this severity are not written to the console (they are still recorded).
  void SetConsoleThreshold(LogSeverity severity) { _consoleThreshold = severity; }
  // Appends every line to a file; returns false (and logs a warning) when it cannot be opened.
  bool OpenFile(const std::filesystem::path& path);
  void CloseFile();

  // The in-memory record keeps the newest lines, up to RecordCapacity.
  static constexpr size_t RecordCapacity = 10000;
  const std::vector<LogRecord>& Records() const { return _records; }
  void ClearRecords() { _records.clear(); }
  // Number of recorded lines of this severity whose text contains `part` (all of them when empty).
  size_t Count(LogSeverity severity, std::string_view part = {}) const;
  bool Contains(LogSeverity severity, std::string_view part) const { return Count(severity, part) > 0; }

 private:
  std::vector<LogRecord> _records;
  std::FILE* _file = nullptr;
  bool _console = false;
  LogSeverity _consoleThreshold = LogSeverity::Info;
};

}  // namespace Engine
