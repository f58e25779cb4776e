#pragma once
// The application's version as the build reports it ("major.minor.iteration"). The app sets it;
// tests and headless runs keep the default.

#include <string>

#include "engine/core/world.h"

namespace Zephlark::Game::Cheats {

class ApplicationVersion final : public Engine::WorldService {
 public:
  static constexpr const char* DefaultVersion = "0.1.0";

  explicit ApplicationVersion(Engine::World&) {}

  std::string version = DefaultVersion;
};

}  // namespace Zephlark::Game::Cheats
