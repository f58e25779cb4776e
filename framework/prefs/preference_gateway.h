#pragma once
// The framework's shared preference entries. LevelManagement holds the level progression the
// progression manager writes and the level loader reads: the index of the last level completed
// with success, whether the last level of the list was ever completed, and the ever-growing
// virtual index of the last success. The three are made together on the group's first use and
// live to the end of the run; as every entry, they keep no value of their own, so a new World
// (or a new store) is read afresh. ResetStaticState() drops the callbacks added to them.

#include "framework/prefs/preference_entry_bool.h"
#include "framework/prefs/preference_entry_int.h"

namespace Zephlark::Orlimo::PreferenceGateway {

class LevelManagement {
 public:
  LevelManagement() = delete;

  // Key Constants::PreferenceKeys::LastSuccessfulLevelIndex, default -1.
  static PreferenceEntryInt& LastSuccessfulLevelIndex() { return Group().lastSuccessfulLevelIndex; }
  // Key Constants::PreferenceKeys::DidCompleteAtLeastOnce, default false.
  static PreferenceEntryBool& DidCompleteAtLeastOnce() { return Group().didCompleteAtLeastOnce; }
  // Key Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex, default -1.
  static PreferenceEntryInt& LastSuccessfulVirtualLevelIndex() { return Group().lastSuccessfulVirtualLevelIndex; }

 private:
  struct Entries {
    PreferenceEntryInt lastSuccessfulLevelIndex;
    PreferenceEntryBool didCompleteAtLeastOnce;
    PreferenceEntryInt lastSuccessfulVirtualLevelIndex;
  };
  static Entries& Group();
};

}  // namespace Zephlark::Orlimo::PreferenceGateway
