#include "framework/prefs/preference_gateway.h"

#include "framework/prefs/preference_keys.h"

namespace Zephlark::Orlimo::PreferenceGateway {

LevelManagement::Entries& LevelManagement::Group() {
  using Keys = Constants::PreferenceKeys;
  static Entries entries{PreferenceEntryInt(Keys::LastSuccessfulLevelIndex, -1),
                         PreferenceEntryBool(Keys::DidCompleteAtLeastOnce, false),
                         PreferenceEntryInt(Keys::LastSuccessfulVirtualLevelIndex, -1)};
  return entries;
}

}  // namespace Zephlark::Orlimo::PreferenceGateway
