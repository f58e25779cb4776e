#pragma once
// CustomLevelResourceSaveController: the money a level earns is committed to the preference store
// only when its plinko bonus reaches the merge state. When the level starts (the first tap) the
// main money stops saving itself, so whatever a level left before its merge state earned or spent
// is never stored; at the merge state (after the bonus was paid into it) saving is switched back
// on, an optional level bonus is added and the amount is saved, in one transaction with the level's
// record as completed (the progression), so the level is never paid twice: a relaunch from the sack
// shop or the success screen starts on the next level. From then on, through the sack shop and the
// success screen, every change is saved at once.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/plinko_economy_events.h"

namespace Zephlark::Orlimo::UpgradeSystem {
class UpgradeResource;
}  // namespace Zephlark::Orlimo::UpgradeSystem

namespace Zephlark::Game {

class CustomLevelResourceSaveController final : public Engine::Behaviour {
 public:
  // The money whose saving is controlled.
  Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource> mainGoldResource;
  // The money the level bonus multiplies.
  Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource> levelGoldResource;

  CustomLevelResourceSaveController() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnEnabled() override;
  void OnDisabled() override;

  // Saving back on, the bonus (multiplier - 1) x the level money, truncated, added to the main
  // money without a notification, and the main money saved with the level recorded as paid.
  void SaveMoneyOnBeforeNextLevelLoad();
  float multiplier() const { return _multiplier; }

  void OnLevelStart(const Orlimo::LevelStartEvent& e);
  void OnNextButtonClicked(const Orlimo::NextLevelButtonClickedEvent& e);
  // The merge state began.
  void LevelEndSaveMoneyEvent(const Orlimo::MergeStateStartedEvent& e);

 private:
  float _multiplier = 1.0f;
};

}  // namespace Zephlark::Game
