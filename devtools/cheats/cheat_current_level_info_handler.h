#pragma once
// The cheat menu's level info: the loaded level's database index, its virtual index and its name,
// each written into its label through its format ("{0}" is the value).

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Zephlark::Game::Cheats {

class CheatCurrentLevelInfoHandler : public Engine::Behaviour {
 public:
  Engine::Handle<Engine::Text> currentLevelIndexText;
  std::string currentLevelIndexFormat = "Level index: {0}";
  Engine::Handle<Engine::Text> currentVirtualLevelIndexText;
  std::string currentVirtualLevelIndexFormat = "Virtual level index: {0}";
  Engine::Handle<Engine::Text> currentLevelNameText;
  std::string currentLevelNameFormat = "Level name: {0}";

  CheatCurrentLevelInfoHandler() { SetFrameMoments(Engine::FrameMoment::None); }

  // Reads the active loader and database. The name is empty while no level of the database is
  // loaded; with no loader registered the labels are left as they are (a warning says so).
  void UpdateInfoLabel();
};

}  // namespace Zephlark::Game::Cheats
