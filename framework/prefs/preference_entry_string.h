#pragma once
// A text in the preference store. The value may be no text at all (std::nullopt), which is not the
// empty text: an entry made with just a key reads as no text while the key is absent.

#include <optional>
#include <string>
#include <string_view>

#include "framework/prefs/preference_entry_base.h"

namespace Zephlark::Orlimo {

class PreferenceEntryString : public PreferenceEntryBase<std::optional<std::string>> {
 public:
  explicit PreferenceEntryString(std::string_view key, std::optional<std::string> defaultValue = std::nullopt);

  // The text under `key`, or `defaultValue` when no text is stored there (the key is absent or
  // holds a number).
  static std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& defaultValue);
  // Writes the text. The store cannot hold "no text", so writing std::nullopt removes the key and
  // the entry reads its default again.
  static void SetString(std::string_view key, const std::optional<std::string>& value);
};

}  // namespace Zephlark::Orlimo
