#pragma once
// Typed handles on the preference-store keys of level management: a key and a default, with every
// read and write going straight to the current world's store (no copy is kept, so two handles on
// one key always agree). A truth value is stored as the integer 1 or 0, and any non-zero integer
// reads as true. A text entry reads as no text (not the empty text) while its key is absent.
//
// Level management keeps its own small handles until the framework's shared preference entries
// are available to it; the keys and the stored forms are the same.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zephlark::Orlimo {

// The store's keys for level progression.
namespace LevelPreferenceKeys {
inline constexpr std::string_view LastSuccessfulLevelIndex = "Zephlark.Orlimo.Common__LastSuccessfulLevelIndex";
inline constexpr std::string_view DidCompleteAtLeastOnce = "Zephlark.Orlimo.Common__DidCompleteAtLeastOnce";
inline constexpr std::string_view LastSuccessfulVirtualLevelIndex =
    "Zephlark.Orlimo.Common__LastSuccessfulVirtualLevelIndex";
// The level loader's saved random generator state (no prefix).
inline constexpr std::string_view LevelLoaderRandomState = "level_loader_random_state";
}  // namespace LevelPreferenceKeys

// T is int, bool or std::string. Without a world there is no store: reads give the default and
// writes are dropped with an error line.
template <class T>
class LevelPreference {
 public:
  // What Value() returns: the value, or for text an optional that is empty when absent.
  using ValueType = std::conditional_t<std::is_same_v<T, std::string>, std::optional<std::string>, T>;

  explicit LevelPreference(std::string key, ValueType defaultValue = ValueType{})
      : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {}

  const std::string& Key() const { return _key; }
  // Whether the store holds any value under the key, whatever its type.
  bool HasValue() const;
  // The stored value, or the default when the key is absent. Never creates the key.
  ValueType Value() const;
  // Writes the value, even when it equals the stored one.
  void SetValue(const T& value) const;
  // Removes the key; Value() then reads the default.
  void Delete() const;

 private:
  std::string _key;
  ValueType _defaultValue;
};

extern template class LevelPreference<int>;
extern template class LevelPreference<bool>;
extern template class LevelPreference<std::string>;

// The three shared entries of level progression, written by the progression manager and read by
// the loader.
struct LevelManagementPreferences {
  // The index of the last level completed with success; default -1.
  static const LevelPreference<int>& LastSuccessfulLevelIndex();
  // Whether the last level of the database was ever completed with success; default false.
  static const LevelPreference<bool>& DidCompleteAtLeastOnce();
  // The virtual index of the last level completed with success; default -1.
  static const LevelPreference<int>& LastSuccessfulVirtualLevelIndex();
};

}  // namespace Zephlark::Orlimo
