#pragma once
// The base of the cheat menu's ad blockers: a drop-down of the levels and two buttons that write
// the subclass's ad relation on the chosen level or on every level of the active database. The
// relation replaces the level's relation entirely and lives in memory for the run. Nothing in the
// game reads it when it shows ads.
//
// The static switches write the ad kinds' game parameters ("int_ad_enabled", "rw_ad_enabled",
// "banner_ad_enabled") as 1 or 0 in the parameter table found on the interface bus.

#include <string>

#include "devtools/cheats/ui_bindings.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "levels/level_ad_relation.h"

namespace Zephlark::Game::Cheats {

class AddBlocker : public Engine::Behaviour {
 public:
  Engine::Handle<Engine::Button> blockAdSelectedLevelButton;
  Engine::Handle<Engine::Button> blockAdAllLevelsButton;
  // Filled with the level names.
  Engine::Handle<Engine::Dropdown> levelsDropdown;
  // Shows the chosen level, through blockSelectedTextFormat ("{0}" is the level's name).
  Engine::Handle<Engine::Text> blockSelectedLabel;
  std::string blockSelectedTextFormat = "{0}";
  // The level chosen in the drop-down.
  int SelectedLevelIndex = 0;

  // Writes the relation on the level at SelectedLevelIndex (nothing when there is no such level).
  virtual void BlockSelectedLevel() = 0;
  // Writes the relation on every level.
  virtual void BlockAllLevels() = 0;

  // Binds the controls, fills the drop-down and shows the chosen level (called by the cheat menu).
  void Init();
  // Binding twice binds once.
  void HandleSubscription();
  void HandleUnSubscription();
  void OnDestroyed() override { HandleUnSubscription(); }
  void OnDropdownValueChanged(int newValue);

  static void SetInterstitialAdsActive(bool isActive);
  static void SetRewardedAdsActive(bool isActive);
  static void SetBannerAdsActive(bool isActive);

 protected:
  AddBlocker() { SetFrameMoments(Engine::FrameMoment::None); }

  void SetRelationOnSelectedLevel(Orlimo::LevelAdRelation relation);
  void SetRelationOnAllLevels(Orlimo::LevelAdRelation relation);

 private:
  void ShowSelected(const std::string& levelName);
  void BlockSelectedLevelClicked() { BlockSelectedLevel(); }
  void BlockAllLevelsClicked() { BlockAllLevels(); }

  UiBindings _bindings;
};

}  // namespace Zephlark::Game::Cheats
