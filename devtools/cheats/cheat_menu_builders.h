#pragma once
// Builds the cheat tools in code: the cheat menu canvas with every panel (level info, level jumper,
// the three ad blockers, the stopwatch, the ad switches, the command line, the money input and the
// close button), the corner-tap creator, and the "CheatMenu" / "CheatMenuCreator" templates.

#include <string>

#include "devtools/cheats/cheat_menu.h"
#include "devtools/cheats/cheat_menu_creator.h"
#include "economy/saved_money.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"

namespace Zephlark::Game::Cheats {

struct CheatMenuTemplateNames {
  static constexpr const char* CheatMenu = "CheatMenu";
  static constexpr const char* CheatMenuCreator = "CheatMenuCreator";
};

// Names of the panels under the menu, for finding them ("Jumper", "InterstitialBlocker", ...).
struct CheatMenuPanelNames {
  static constexpr const char* Info = "LevelInfo";
  static constexpr const char* Jumper = "LevelJumper";
  static constexpr const char* InterstitialBlocker = "InterstitialBlocker";
  static constexpr const char* RewardedBlocker = "RewardedBlocker";
  static constexpr const char* AllAdsBlocker = "AllAdsBlocker";
  static constexpr const char* Stopwatch = "Stopwatch";
  static constexpr const char* AdSwitches = "AdSwitches";
  static constexpr const char* Command = "CommandLine";
  static constexpr const char* Money = "Money";
  static constexpr const char* Close = "CloseButton";
};

struct CheatMenuTuning {
  // The money resource the money input pays into (the saved money by default).
  std::string earnResourceName = SavedMoneyResourceName;
  // Over every other canvas, the simulated ads included.
  int sortOrder = 1100;
  std::string levelLoadInfoTextFormat = "Selected: {0}";
  std::string blockSelectedTextFormat = "Selected: {0}";
};

struct CheatMenuCreatorTuning {
  CheatMenuCreator::Pivot pivot = CheatMenuCreator::Pivot::TopLeft;
  float radius = 120.0f;
  int clickCount = 5;
  float duration = 2.0f;
  std::string cheatMenuPrefab = CheatMenuTemplateNames::CheatMenu;
};

// A root object "CheatMenu" with the canvas, its canvas group and every panel wired in. It opens
// (and pauses the game) as soon as it is created.
CheatMenu& BuildCheatMenu(Engine::World& world, const CheatMenuTuning& tuning = {});
// A root object "CheatMenuCreator" watching the corner taps.
CheatMenuCreator& BuildCheatMenuCreator(Engine::World& world, const CheatMenuCreatorTuning& tuning = {});

// Registers both templates, tuned by content: the menu with the fields of CheatMenuTuning, the
// creator with "pivot" ("TopLeft", "TopRight", "BottomLeft", "BottomRight"), "radius",
// "clickCount", "duration" and "cheatMenuPrefab".
void RegisterCheatTemplates(Engine::TemplateRegistry& templates);

}  // namespace Zephlark::Game::Cheats
