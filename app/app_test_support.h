#pragma once
// For the app's tests: a fresh folder per case, and the real program run as a player would run it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Zephlark::App::Tests {

// An empty folder named after the running test, removed again at the end.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _path = std::filesystem::temp_directory_path() /
            ("plinkoroll-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// A copy of the project's content in `folder`, for cases that damage one file of it.
inline void CopyContent(const std::filesystem::path& folder) {
  std::filesystem::copy(PLINKOROLL_ASSETS_DIR, folder,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs plinkoroll with `arguments` (already quoted where needed) and `environment` assignments
// in front ("SDL_VIDEODRIVER=offscreen").
// The environment of a run with an offscreen window. The GL driver keeps allocations until the
// process ends, which a leak-checking build would report as the program's own.
inline constexpr const char* OffscreenWindow = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

inline ProgramRun RunProgram(const std::string& arguments, const std::string& environment = "") {
  const std::string command = "env SDL_AUDIODRIVER=dummy " + environment + " '" PLINKOROLL_EXE "' " + arguments + " 2>&1";
  ProgramRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace Zephlark::App::Tests
