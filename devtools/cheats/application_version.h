#pragma once
// The application's version ("major.minor.iteration"), as the build sets it in the project's
// CMakeLists.txt. Tests may set another to try the cheat menu's version check.

#include <string>

#include "engine/core/world.h"

namespace Zephlark::Game::Cheats {

class ApplicationVersion final : public Engine::WorldService {
 public:
  // The version this program was built as.
  static const char* BuildVersion();

  explicit ApplicationVersion(Engine::World&) {}

  std::string version = BuildVersion();
};

}  // namespace Zephlark::Game::Cheats
