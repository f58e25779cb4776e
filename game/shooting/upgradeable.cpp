#include "game/shooting/upgradeable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/prefs/stored_value_check.h"
#include "game/shooting/upgrade.h"
#include "game/shooting/upgrade_settings.h"

namespace Zephlark::Game::UpgradeSystem::Core {

float Upgradeable::UpgradeResourceCount() { return _upgradeResourceCount; }

void Upgradeable::SetUpgradeResourceCount(float value) {
  if (Approximately(value, _upgradeResourceCount)) return;
  const float old = _upgradeResourceCount;
  // Stored before the callbacks run, so a subscriber that reads the count gets the new amount.
  _upgradeResourceCount = value;
  if (!OnUpgradeResourceCountChanged.empty()) OnUpgradeResourceCountChanged.Invoke(old, _upgradeResourceCount);
}

bool Upgradeable::Approximately(float a, float b) {
  // The tolerance grows with the amounts: near 1,000,000 it is about 1, so a change of 0.5 is
  // ignored. The tiny floor makes 0 equal to 0, which the strict comparison would otherwise deny.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

void Upgradeable::OnFirstFrame() {
  // Found before anything is applied, so a missing module applies nothing.
  UpgradeSettings& settings = UpgradeSettings::FromModuleRegistry();
  for (Upgrade* upgrade : settings.upgrades) {
    // Every upgrade's count has its entry from the start (0 reads as never bought), so a purchase
    // during play writes over a number instead of adding a key.
    _temporaryTimesOfUpgrade.try_emplace(upgrade->UpgradeName, 0);
    ApplyStoredStage(*upgrade);
    // Stage generation comes after applying: the stored table is what a saved count is read against.
    upgrade->Init();
  }
}

void Upgradeable::ApplyStoredStage(Upgrade& upgrade) {
  const int times = GetTimesOfUpgrade(upgrade.UpgradeName, upgrade.PersistentBetweenLevels);
  if (times <= 0) {
    upgrade.ApplyInitialValue(*this);
    return;
  }
  const int stages = upgrade.UpgradeCount();
  if (times > stages) {
    world().log().Warning("Upgrade '" + upgrade.UpgradeName + "' was bought " + std::to_string(times) +
                          " times but has only " + std::to_string(stages) + " stages; its last stage is applied");
    // Without stages the index below would be -1.
    if (stages == 0) {
      upgrade.ApplyInitialValue(*this);
      return;
    }
  }
  // Two purchases apply index 1; five purchases of three stages apply index 2.
  upgrade.ApplyUpgrade(*this, std::min(times, stages) - 1);
}

int Upgradeable::GetTimesOfUpgrade(const std::string& upgradeName, bool persistent) const {
  if (persistent) {
    // A count from a damaged save never indexes a stage table out of its range nor overflows.
    Engine::PreferenceStore& store = world().preferences();
    const int stored = store.GetInt(upgradeName, 0);
    const int times =
        Orlimo::CheckedStoredInt(upgradeName, stored, 0, MaxTimesOfUpgrade, std::clamp(stored, 0, MaxTimesOfUpgrade));
    // Stored back once, so the warning is not repeated at every read.
    if (times != stored && store.HasKey(upgradeName)) store.SetInt(upgradeName, times);
    return times;
  }
  auto it = _temporaryTimesOfUpgrade.find(upgradeName);
  return it == _temporaryTimesOfUpgrade.end() ? 0 : it->second;
}

void Upgradeable::SetTimesOfUpgrade(const std::string& upgradeName, bool persistent, int value) {
  if (persistent) world().preferences().SetInt(upgradeName, value);
  // Written for persistent upgrades too, though their count is read back only from the preference
  // store.
  _temporaryTimesOfUpgrade[upgradeName] = value;
}

}  // namespace Zephlark::Game::UpgradeSystem::Core
