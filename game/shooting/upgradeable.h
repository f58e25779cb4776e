#pragma once
// The component that stat upgrades act on: it receives their values, pays their prices from its
// resource count and keeps how often each upgrade was bought. On its first frame it applies every
// upgrade of UpgradeSettings at the stage the player has reached. The shooter is the game's one
// upgradeable; it pays from the main money resource.
//
// Purchase counts of persistent upgrades are integers in the preference store under the upgrade's
// UpgradeName (default 0); the others live only as long as this component.

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/standins/callback_list.h"

namespace Zephlark::Game::UpgradeSystem::Core {

class Upgrade;

class Upgradeable : public Engine::Behaviour {
 public:
  // Called with the old and the new amount when the resource count changes.
  Engine::CallbackList<float, float> OnUpgradeResourceCountChanged;

  Upgradeable() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // The money the upgrades are paid from.
  virtual float UpgradeResourceCount();
  // Sets the money; a value approximately equal to the current one changes nothing and calls
  // nobody, any other calls OnUpgradeResourceCountChanged(old, new).
  virtual void SetUpgradeResourceCount(float value);

  // The start step: applies every upgrade of UpgradeSettings (found through the module registry)
  // at the player's stage, then initialises it. No UpgradeSettings in the registry raises
  // OrlimoCommonException("There is no upgrade setting added to module registery!") and applies
  // nothing.
  void OnFirstFrame() override;

  // How often the upgrade of that name was bought: from the preference store when persistent,
  // else from this component's own counts; 0 when never. A stored count outside 0 to
  // MaxTimesOfUpgrade is brought into it, with a warning.
  int GetTimesOfUpgrade(const std::string& upgradeName, bool persistent) const;
  static constexpr int MaxTimesOfUpgrade = 1000000;
  // Stores the count (in the preference store too when persistent).
  void SetTimesOfUpgrade(const std::string& upgradeName, bool persistent, int value);

  // Applies one upgrade at the stage its purchase count reached (the initial value at 0). A count
  // beyond the stage table applies the last stage and warns: the table was cut below a count a
  // player holds, and the saved count is kept.
  void ApplyStoredStage(Upgrade& upgrade);

  // Whether two amounts are the same for the resource count: their difference is below
  // max(1e-6 x the larger magnitude, 8 x the smallest positive float).
  static bool Approximately(float a, float b);

 private:
  std::map<std::string, int, std::less<>> _temporaryTimesOfUpgrade;
  float _upgradeResourceCount = 0.0f;
};

}  // namespace Zephlark::Game::UpgradeSystem::Core
