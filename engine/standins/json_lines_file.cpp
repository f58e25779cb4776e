/*
 * Appends report lines to a file and keeps the newest in memory. Open picks the file and closes
 * any earlier one; WriteLine stores the line in memory whether or not it reached the file, so
 * `lines()` works with no file open. Failures go to the log and come back as false.
 */
#include "engine/standins/json_lines_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace Engine {

namespace {
// Refuses both kinds of slash on every platform, and an embedded null, at which the C file call
// would cut the path short.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
}  // namespace

bool JsonLinesFile::Open(const std::filesystem::path& folder, std::string_view fileName) {
  // Runs before the checks, so a failed Open leaves no file open, not the earlier one.
  Close();
  if (!IsPlainFileName(fileName)) {
    _log.Error(_owner + ": refused the report file name '" + std::string(fileName) + "' (it must be a plain file name)");
    return false;
  }
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    _log.Error(_owner + ": could not make the data folder " + folder.string() + ": " + ec.message());
    return false;
  }
  _path = folder / std::string(fileName);
  _file = std::fopen(_path.c_str(), "a");
  if (!_file) {
    _log.Error(_owner + ": could not open " + _path.string() + " for appending: " + std::strerror(errno));
    return false;
  }
  _warnedNotOpen = false;
  return true;
}

void JsonLinesFile::Close() {
  if (!_file) return;
  if (std::fclose(_file) != 0) _log.Error(_owner + ": closing " + _path.string() + " failed: " + std::strerror(errno));
  _file = nullptr;
}

bool JsonLinesFile::WriteLine(std::string line) {
  bool written = false;
  if (_file) {
    line.push_back('\n');
    written = std::fwrite(line.data(), 1, line.size(), _file) == line.size() && std::fflush(_file) == 0;
    // The copy kept in memory has no newline.
    line.pop_back();
    if (!written) _log.Error(_owner + ": writing to " + _path.string() + " failed: " + std::strerror(errno));
  } else if (!_warnedNotOpen) {
    // Said once, not per line: the caller never set a report file, or opening it failed.
    _warnedNotOpen = true;
    _log.Error(_owner + ": no report file is open; reports are kept in memory only");
  }
  // At 1000 lines the oldest 500 are dropped together, so the list then holds 501 with the new
  // one.
  if (_lines.size() >= MemoryCapacity) _lines.erase(_lines.begin(), _lines.begin() + static_cast<long>(MemoryCapacity / 2));
  _lines.push_back(std::move(line));
  return written;
}

}  // namespace Engine
