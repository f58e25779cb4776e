#include "framework/prefs/preference_gateway.h"

#include "framework/core/static_state.h"
#include "framework/prefs/preference_keys.h"

namespace Zephlark::Orlimo::PreferenceGateway {

LevelManagement::Entries& LevelManagement::Group() {
  using Keys = Constants::PreferenceKeys;
  static Entries entries{PreferenceEntryInt(Keys::LastSuccessfulLevelIndex, -1),
                         PreferenceEntryBool(Keys::DidCompleteAtLeastOnce, false),
                         PreferenceEntryInt(Keys::LastSuccessfulVirtualLevelIndex, -1)};
  // The values live in the store; only callbacks added to the shared entries outlive a test case.
  static const bool registered = [] {
    RegisterStaticReset([] {
      entries.lastSuccessfulLevelIndex.OnValueSet.Clear();
      entries.didCompleteAtLeastOnce.OnValueSet.Clear();
      entries.lastSuccessfulVirtualLevelIndex.OnValueSet.Clear();
    });
    return true;
  }();
  (void)registered;
  return entries;
}

}  // namespace Zephlark::Orlimo::PreferenceGateway
