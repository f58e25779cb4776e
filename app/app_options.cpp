#include "app/app_options.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace Zephlark::App {

namespace {

namespace fs = std::filesystem;

// The folder a file path names as its own (the working folder for a bare name).
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Writable(const fs::path& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

}  // namespace

std::string RangeProblem(const char* option, int64_t value, int64_t min, int64_t max) {
  if (value < min) return fmt::format("{} must be at least {}", option, min);
  if (value > max) return fmt::format("{} must be at most {}", option, max);
  return {};
}

std::string PathProblem(const AppOptions& options) {
  if (!options.screenshot.empty()) {
    const fs::path file(options.screenshot);
    const fs::path folder = FolderOf(file);
    if (IsFolder(file)) return fmt::format("--screenshot {} is a folder; name a .png file in it", file.string());
    if (!IsFolder(folder)) return fmt::format("--screenshot: the folder {} does not exist", folder.string());
    if (!Writable(folder)) return fmt::format("--screenshot: the folder {} cannot be written to", folder.string());
  }
  for (const auto& [option, path] : {std::pair{"--data-dir", options.dataDir}, std::pair{"--report", options.report}}) {
    if (path.empty()) continue;
    const fs::path folder(path);
    if (Exists(folder) && !IsFolder(folder)) return fmt::format("{} {} is a file, not a folder", option, folder.string());
    if (IsFolder(folder) && !Writable(folder)) {
      return fmt::format("{}: the folder {} cannot be written to", option, folder.string());
    }
    // A new folder is made in a folder that exists; a mistyped parent is not created.
    fs::path normal = fs::absolute(folder).lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();  // "dir/" names "dir"
    const fs::path parent = normal.parent_path();
    if (!Exists(folder) && !IsFolder(parent)) return fmt::format("{}: the folder {} does not exist", option, parent.string());
  }
  // (--record and --replay are checked by the replay itself, before the run, with their own code.)
  if (!options.ledger.empty()) {
    const fs::path folder = FolderOf(options.ledger);
    if (IsFolder(options.ledger)) return fmt::format("--ledger {} is a folder; name a file in it", options.ledger);
    if (!IsFolder(folder)) return fmt::format("--ledger: the folder {} does not exist", folder.string());
  }
  if (!options.assetsDir.empty() && !IsFolder(options.assetsDir)) {
    return fmt::format("--assets-dir: the folder {} does not exist", options.assetsDir);
  }
  return {};
}

}  // namespace Zephlark::App
