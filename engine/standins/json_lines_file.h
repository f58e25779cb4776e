#pragma once
// A report file of one JSON object per line, appended to and flushed line by line, so a crash
// loses at most the line being written. Lines are also kept in memory (the newest ones) for tests
// and the developer tools. Open and write failures are logged as errors, never dropped silently.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Log;

class JsonLinesFile {
 public:
  static constexpr size_t MemoryCapacity = 1000;

  // `owner` starts every log line ("PublisherAnalytics").
  JsonLinesFile(Log& log, std::string owner) : _log(log), _owner(std::move(owner)) {}
  ~JsonLinesFile() { Close(); }
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  // Opens <folder>/<fileName> for appending, making the folder if needed. The name must be a plain
  // file name: one with a folder part, "." or ".." is refused. Returns false (logged) on failure.
  bool Open(const std::filesystem::path& folder, std::string_view fileName);
  void Close();
  bool isOpen() const { return _file != nullptr; }
  const std::filesystem::path& path() const { return _path; }

  // Appends the line (a newline is added). Returns false, with an error in the log, when no file is
  // open or the write failed; the line is kept in memory either way. The kept lines' texts are
  // reused (the first ones made when the file opens), so a line of a report written in play
  // allocates nothing.
  bool WriteLine(std::string_view line);
  const std::vector<std::string>& lines() const { return _lines; }
  // Kept line texts made when the file opens, each with room for LineRoom characters.
  static constexpr size_t PreparedLines = 64;
  static constexpr size_t LineRoom = 128;

 private:
  Log& _log;
  std::string _owner;
  std::filesystem::path _path;
  std::FILE* _file = nullptr;
  std::vector<std::string> _lines;
  std::vector<std::string> _spare;  // texts of dropped lines (or made ahead), room kept
  bool _warnedNotOpen = false;
};

}  // namespace Engine
