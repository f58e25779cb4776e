#pragma once
// The one registry of every module of the game, in bootstrap order. Loaded afresh from the
// resources on every call (nothing is cached).

#include <vector>

#include "engine/assets/asset_reader.h"

#include "framework/core/configuration_asset.h"
#include "framework/core/module.h"

namespace Zephlark::Orlimo {

class ModuleRegistry : public ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "ModuleRegistry";
  static constexpr const char* MenuName = "Zeph Lark/ModuleRegistry";
  static constexpr const char* DefaultFileName = "ModuleRegistry";

  // Every module of the game; the order is the bootstrap order. The registry does not own them.
  // Empty entries are kept as read, so the bootstrap reports them.
  std::vector<Module*> modules;

  void Read(Engine::AssetReader& reader) override;

  // The single ModuleRegistry at "ModuleRegistry" in the resources; raises OrlimoCommonException
  // when there is none or several.
  static ModuleRegistry& Load();

  // First pass: Bootstrap() of every entry from index 0 up; second pass: BootstrapSecondPass()
  // of every entry from index 0 up. An error from any hook (or an empty entry, which raises
  // NullReferenceError) ends the bootstrap there.
  void Bootstrap();

  // The first entry that is a T, or nullptr. Raises nothing.
  template <class T>
  T* GetModules() const {
    for (Module* m : modules) {
      if (auto* t = dynamic_cast<T*>(m)) return t;
    }
    return nullptr;
  }

  // Load().GetModules<T>(); works whether or not the bootstrap has run.
  template <class T>
  static T* LoadModule() {
    return Load().GetModules<T>();
  }

 private:
  Module& EntryAt(size_t index) const;
};

}  // namespace Zephlark::Orlimo
