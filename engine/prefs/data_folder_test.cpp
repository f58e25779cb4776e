/*
 * Checks how the data folder is chosen from two environment values, first through DataFolderFor,
 * which takes them as arguments, then through DefaultDataFolder with the real variables changed.
 * EnvironmentValue makes those changes and puts the previous state back on scope exit, so later
 * tests in the process are not affected.
 */
#include "engine/prefs/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace Engine {
namespace {

TEST(DataFolder, ChoiceFromXdgDataHomeAndHome) {
  struct Row {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute XDG value wins, an empty or relative one falls back to HOME, and with both empty
  // the result is a bare relative name.
  const Row rows[] = {
      {"/srv/data", "/home/ann", "/srv/data/plinkoroll"},
      {"/srv/data/", "/home/ann", "/srv/data/plinkoroll"},
      {"", "/home/ann", "/home/ann/.local/share/plinkoroll"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/plinkoroll"},
      {"/srv/data", "", "/srv/data/plinkoroll"},
      {"", "", "plinkoroll"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DataFolderFor(r.xdg, r.home).lexically_normal(), std::filesystem::path(r.expected))
        << "XDG_DATA_HOME=" << r.xdg << " HOME=" << r.home;
  }
}

// Sets or clears an environment variable for one scope.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const char* value) : _name(name) {
    // The old value is copied because setenv and unsetenv may invalidate the pointer from getenv.
    if (const char* old = getenv(name)) _old = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentValue() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  const char* _name;
  // No value means the variable was unset, which is not the same as set to an empty string.
  std::optional<std::string> _old;
};

TEST(DataFolder, DefaultReadsTheEnvironment) {
  EnvironmentValue home("HOME", "/home/bo");
  {
    EnvironmentValue xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DefaultDataFolder(), std::filesystem::path("/home/bo/.local/share/plinkoroll"));
  }
  {
    EnvironmentValue xdg("XDG_DATA_HOME", "");
    EXPECT_EQ(DefaultDataFolder(), std::filesystem::path("/home/bo/.local/share/plinkoroll"));
  }
  {
    EnvironmentValue xdg("XDG_DATA_HOME", "/var/games");
    EXPECT_EQ(DefaultDataFolder(), std::filesystem::path("/var/games/plinkoroll"));
  }
}

}  // namespace
}  // namespace Engine
