/*
 * Each line goes two ways, to the open file and to a list in memory, and the second happens even
 * when the first fails. The strings circulate: Open fills a spare pool, WriteLine moves a text
 * from the pool into the list, and trimming the list moves old texts back.
 */
#include "engine/standins/json_lines_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace Engine {

namespace {
// Both kinds of slash are refused on every platform. An embedded null is refused too, since fopen
// would end the path there.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
}  // namespace

bool JsonLinesFile::Open(const std::filesystem::path& folder, std::string_view fileName) {
  // Comes before the checks, so after a failed Open no earlier file is still being written to.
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
  // The memory of the lines, made now: writing a report in play then only copies text.
  _lines.reserve(MemoryCapacity);
  // Filled only the first time; opening another file keeps the pool as it is.
  if (_spare.capacity() == 0) {
    _spare.reserve(MemoryCapacity / 2 + PreparedLines);
    for (size_t i = 0; i < PreparedLines; ++i) {
      std::string text;
      text.reserve(LineRoom);
      _spare.push_back(std::move(text));
    }
  }
  return true;
}

void JsonLinesFile::Close() {
  if (!_file) return;
  if (std::fclose(_file) != 0) _log.Error(_owner + ": closing " + _path.string() + " failed: " + std::strerror(errno));
  _file = nullptr;
}

bool JsonLinesFile::WriteLine(std::string_view line) {
  bool written = false;
  if (_file) {
    // The newline is tried only after the whole line went out, and the flush only after both.
    written = std::fwrite(line.data(), 1, line.size(), _file) == line.size() && std::fputc('\n', _file) != EOF &&
              std::fflush(_file) == 0;
    if (!written) _log.Error(_owner + ": writing to " + _path.string() + " failed: " + std::strerror(errno));
  } else if (!_warnedNotOpen) {
    // Said once, not per line: the caller never set a report file, or opening it failed.
    _warnedNotOpen = true;
    _log.Error(_owner + ": no report file is open; reports are kept in memory only");
  }
  // At 1000 lines the oldest 500 go and the new one makes 501, so the shift happens once per 500
  // lines. References into lines() do not survive it.
  if (_lines.size() >= MemoryCapacity) {
    // The older half goes; their texts are kept for the next lines.
    const auto half = _lines.begin() + static_cast<long>(MemoryCapacity / 2);
    for (auto it = _lines.begin(); it != half; ++it) _spare.push_back(std::move(*it));
    _lines.erase(_lines.begin(), half);
  }
  if (_spare.empty()) {
    _lines.emplace_back(line);
  } else {
    std::string text = std::move(_spare.back());
    _spare.pop_back();
    text.assign(line);
    _lines.push_back(std::move(text));
  }
  return written;
}

}  // namespace Engine
