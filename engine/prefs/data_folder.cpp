#include "engine/prefs/data_folder.h"

#include <cstdlib>

namespace Engine {

std::filesystem::path DataFolderFor(std::string_view xdgDataHome, std::string_view home) {
  // The base-directory convention says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / DataFolderName;
  }
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / DataFolderName;
  return std::filesystem::path(DataFolderName);
}

std::filesystem::path DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  return DataFolderFor(xdg ? xdg : "", home ? home : "");
}

}  // namespace Engine
