#pragma once
// The player's stage in one upgrade definition, kept in the preference store as an int under the
// definition asset's own file name (not its display name). Stages only go up, never past the last.

#include <algorithm>

#include "engine/prefs/preference_store.h"
#include "economy/scriptable_upgrade.h"
#include "framework/prefs/stored_value_check.h"

namespace Zephlark::Orlimo::UpgradeSystem {

class UpgradeState {
 public:
  static constexpr int START_STAGE = 0;

  const ScriptableUpgrade* data;
  int stage = START_STAGE;

  // The store must outlive the state (it is the world's).
  UpgradeState(const ScriptableUpgrade& definition, Engine::PreferenceStore& store) : data(&definition), _store(&store) {}

  // Reads the stored stage (START_STAGE when none); a stage outside the table is brought into it,
  // with a warning.
  void Load() {
    const int stored = _store->GetInt(data->Name(), START_STAGE);
    const int last = std::max(data->UpgradeCount() - 1, START_STAGE);
    stage = CheckedStoredInt(data->Name(), stored, START_STAGE, last, std::clamp(stored, START_STAGE, last));
  }
  void Save() { _store->SetInt(data->Name(), stage); }
  // The definition's values at the current stage.
  const std::vector<float>* GetValue() const { return data->GetValue(stage); }
  // One stage further, unless already at the last.
  void ApplyUpgrade() {
    if (stage < data->UpgradeCount() - 1) ++stage;
  }

 private:
  Engine::PreferenceStore* _store;
};

}  // namespace Zephlark::Orlimo::UpgradeSystem
