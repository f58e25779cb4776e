#pragma once
// The framework's own preference keys: its name ("Zephlark.Orlimo.Common"), two underscores and
// the entry's name. Game keys (level_loader_random_state, BoughtSackAmount, ...) carry no prefix.

#include <string_view>

namespace Zephlark::Orlimo::Constants {

class PreferenceKeys {
  // Each key below is this prefix followed by the entry's name.
  static constexpr std::string_view PrefsKeyPrefix = "Zephlark.Orlimo.Common__";

 public:
  static constexpr std::string_view LastSuccessfulLevelIndex = "Zephlark.Orlimo.Common__LastSuccessfulLevelIndex";
  static constexpr std::string_view DidCompleteAtLeastOnce = "Zephlark.Orlimo.Common__DidCompleteAtLeastOnce";
  static constexpr std::string_view LastSuccessfulVirtualLevelIndex =
      "Zephlark.Orlimo.Common__LastSuccessfulVirtualLevelIndex";
};

}  // namespace Zephlark::Orlimo::Constants
