/*
 * Each line goes to the in-memory record, then to the console and the file when those are on; the
 * severity threshold filters the console alone.
 */
#include "engine/core/log.h"

namespace Engine {

const char* ToString(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info: return "info";
    case LogSeverity::Warning: return "warning";
    case LogSeverity::Error: return "error";
  }
  return "?";
}

Log::~Log() { CloseFile(); }

void Log::Write(LogSeverity severity, std::string_view text) {
  if (_records.size() >= RecordCapacity) {
    // At 10000 records the oldest 1000 go in one erase, so the costly shift of the rest happens
    // once per 1000 writes.
    _records.erase(_records.begin(), _records.begin() + RecordCapacity / 10);
  }
  _records.push_back({severity, std::string(text)});
  if (_console && severity >= _consoleThreshold) {
    // The precision argument bounds the print, since a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(severity), static_cast<int>(text.size()), text.data());
  }
  if (_file) {
    std::fprintf(_file, "[%s] %.*s\n", ToString(severity), static_cast<int>(text.size()), text.data());
    std::fflush(_file);
  }
}

bool Log::OpenFile(const std::filesystem::path& path) {
  CloseFile();
  _file = std::fopen(path.c_str(), "a");
  if (!_file) {
    Warning("Log: cannot open log file " + path.string());
    return false;
  }
  return true;
}

void Log::CloseFile() {
  if (_file) std::fclose(_file);
  _file = nullptr;
}

size_t Log::Count(LogSeverity severity, std::string_view part) const {
  size_t n = 0;
  for (const auto& r : _records) {
    if (r.severity == severity && (part.empty() || r.text.find(part) != std::string::npos)) ++n;
  }
  return n;
}

}  // namespace Engine
