/*
 * Reads the module list, loads the single registry and bootstraps its modules in two passes. An
 * empty entry ends the bootstrap with an exception.
 */
#include "framework/core/module_registry.h"

#include <string>

#include "framework/core/load_single_resource.h"
#include "framework/core/null_reference_error.h"

namespace Zephlark::Orlimo {

void ModuleRegistry::Read(Engine::AssetReader& reader) {
  ConfigurationAsset::Read(reader);
  // Empty entries keep their place, so the index in EntryAt's error matches the position in the
  // file.
  modules = reader.References<Module>("modules", Engine::NullEntries::Kept);
}

ModuleRegistry& ModuleRegistry::Load() { return Utils::LoadSingleResource<ModuleRegistry>(DefaultFileName); }

Module& ModuleRegistry::EntryAt(size_t index) const {
  Module* module = modules[index];
  if (!module) throw NullReferenceError("ModuleRegistry: entry " + std::to_string(index) + " of modules is empty");
  return *module;
}

void ModuleRegistry::Bootstrap() {
  // Every Init runs before any InitSecondPass; within a pass the registry order decides.
  for (size_t i = 0; i < modules.size(); ++i) EntryAt(i).Bootstrap();
  // Reached only when the whole first pass has ended without an exception.
  for (size_t i = 0; i < modules.size(); ++i) EntryAt(i).BootstrapSecondPass();
}

}  // namespace Zephlark::Orlimo
