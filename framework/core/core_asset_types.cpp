/*
 * Makes the core asset classes known to a database's type registry, which has to happen before
 * files of those types are loaded.
 */
#include "framework/core/core_asset_types.h"

#include "framework/core/module_registry.h"
#include "framework/core/startup_configuration_preset.h"
#include "framework/core/startup_configurator.h"

namespace Zephlark::Orlimo {

void RegisterCoreAssetTypes(Engine::AssetTypeRegistry& types) {
  types.Register<ModuleRegistry>();
  types.Register<StartupConfigurator>();
  types.Register<StartupConfigurationPreset>();
}

}  // namespace Zephlark::Orlimo
