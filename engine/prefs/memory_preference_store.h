#pragma once
// A preference store that lives only as long as the object: for tests and for runs that must not
// touch the disk.

#include <map>
#include <string>

#include "engine/prefs/preference_store.h"

namespace Engine {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  MemoryPreferenceStore() = default;

  size_t Size() const { return _values.size(); }

 protected:
  std::optional<PreferenceValue> Read(std::string_view key) const override;
  void Write(std::string_view key, const PreferenceValue& value) override;
  bool Contains(std::string_view key) const override;
  void Erase(std::string_view key) override;
  void EraseAll() override { _values.clear(); }
  std::vector<std::string> Keys() const override;

 private:
  // std::less<> lets lookups take a string_view without building a string.
  std::map<std::string, PreferenceValue, std::less<>> _values;
};

}  // namespace Engine
