// plinkoroll: the game's executable. With a display it will open a portrait window; headless (or
// with --headless) it plays with the built-in autoplayer and prints a summary.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/world.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace {

struct Options {
  bool headless = false;
  bool autoplay = false;
  int levels = 1;
  int frames = 600;
  int seed = 1;
  std::string dataDir;
  std::string screenshot;
  bool fps = false;
};

// Log to the console (warnings and errors) and to a file in the data folder; saves go to the
// preference file there.
void OpenDataFolder(Engine::World& world, const Options& options) {
  std::filesystem::path folder = options.dataDir.empty() ? Engine::DefaultDataFolder() : std::filesystem::path(options.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  world.log().SetConsole(true);
  world.log().SetConsoleThreshold(Engine::LogSeverity::Warning);
  world.log().OpenFile(folder / "plinkoroll.log");
  world.SetPreferences(Engine::SqlitePreferenceStore::Open(folder / "prefs.sqlite", world.log()));
  world.log().Info("Data folder: " + folder.string());
}

int RunHeadless(const Options& options) {
  Engine::World world;
  world.random().InitState(static_cast<uint32_t>(options.seed));
  OpenDataFolder(world, options);
  world.CreateScene("Boot");
  world.StepFrames(options.frames);
  std::printf("plinkoroll: headless run, %lld frames, %.2f s of game time, seed %d\n",
              static_cast<long long>(world.time().frameCount()), world.time().time(), options.seed);
  size_t errors = world.log().Count(Engine::LogSeverity::Error);
  if (errors > 0) {
    std::fprintf(stderr, "plinkoroll: %zu errors logged\n", errors);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"plinkoroll: run, throw, dig, and drop it all on the plinko board"};
  app.add_flag("--headless", options.headless, "no window; the built-in autoplayer plays");
  app.add_flag("--autoplay", options.autoplay, "the autoplayer plays in the window too");
  app.add_option("--levels", options.levels, "stop after N levels")->check(CLI::PositiveNumber);
  app.add_option("--frames", options.frames, "stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "seed of the shared random generator");
  app.add_option("--data-dir", options.dataDir, "folder for saves and reports (default: $XDG_DATA_HOME/plinkoroll)");
  app.add_option("--screenshot", options.screenshot, "write a PNG of the frame after --frames");
  app.add_flag("--fps", options.fps, "show the frame time overlay");
  CLI11_PARSE(app, argc, argv);

  if (!options.headless) {
    std::puts("plinkoroll: the window is not built yet; playing headless.");
  }
  return RunHeadless(options);
}
