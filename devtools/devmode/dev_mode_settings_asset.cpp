/*
 * Loads the developer panel's settings from an asset file and registers that asset type. Reading
 * fills the settings first, then checks them, so the checks see the final values, fallbacks
 * included.
 */
#include "devtools/devmode/dev_mode_settings_asset.h"

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Orlimo::DevModeSystem {

void DevModeSettingsAsset::Read(Engine::AssetReader& reader) {
  ConfigurationAsset::Read(reader);
  settings.parameterNames = reader.Array<std::string>("parameterNames");
  settings.defaultValues = reader.Array<float>("defaultValues");
  settings.nClickToActivate = reader.Int("nClickToActivate", settings.nClickToActivate);
  settings.interClickTimeout = reader.Float("interClickTimeout", settings.interClickTimeout);
  // Names and defaults pair up by position: three names with two defaults would leave the third
  // without one.
  if (settings.defaultValues.size() != settings.parameterNames.size()) {
    reader.Fail("defaultValues", "needs one default per name in parameterNames");
  }
  if (settings.nClickToActivate < 1) reader.Fail("nClickToActivate", "must be at least 1");
  // Negated so that NaN fails too.
  if (!(settings.interClickTimeout > 0.0f)) reader.Fail("interClickTimeout", "must be above 0 seconds");
}

void RegisterDevModeAssetTypes(Engine::AssetTypeRegistry& types) { types.Register<DevModeSettingsAsset>(); }

}  // namespace Zephlark::Orlimo::DevModeSystem
