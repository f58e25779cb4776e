// Arbitrary bytes as the save file: the game boots on a data folder holding them as its save and
// plays until the first level stands, so the progression, the money, the upgrades and the sacks are
// all read back through the game's own entries. The game may refuse the file or move it aside; it
// must not crash, overflow or hang, and once it has booted its first level must stand.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_options.h"
#include "app/game_session.h"
#include "fuzz/fuzz_entries.h"

namespace Zephlark::Fuzz {

namespace {

// Splash and level build take about 130 frames; a game that has not built its level by then is
// still stepped to here and no further.
constexpr int MaxFrames = 300;

std::filesystem::path FreshDataFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("plinkoroll-save-fuzz-" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

int SaveFileEntry(const uint8_t* data, size_t size) {
  const std::filesystem::path folder = FreshDataFolder();
  {
    std::ofstream save(folder / "prefs.sqlite", std::ios::binary);
    save.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  App::AppOptions options;
  options.headless = true;
  options.dataDir = folder.string();
  {
    App::GameSession session(options, nullptr);
    std::string error;
    if (session.Boot(&error)) {
      Engine::World& world = session.world();
      int frames = 0;
      while (frames < MaxFrames && session.tracker().levels().empty()) {
        world.Step();
        ++frames;
      }
      // Whatever the save held, a game that booted on it reaches its first level.
      Require(!session.tracker().levels().empty(), "the first level stands on any save the game accepts");
      // A few frames of the level itself: its start screen shows the money and the upgrades.
      for (int i = 0; i < 5; ++i) world.Step();
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}

}  // namespace Zephlark::Fuzz
