#pragma once
// The developer panel's content: the tuning numbers it shows (names and defaults, in display
// order) and the hidden button's press count and time window. A file of type "DevModeSettings".

#include "devtools/devmode/dev_mode_builder.h"
#include "engine/assets/asset_reader.h"
#include "framework/core/configuration_asset.h"

namespace Engine {
class AssetTypeRegistry;
}

namespace Zephlark::Orlimo::DevModeSystem {

class DevModeSettingsAsset : public ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "DevModeSettings";
  static constexpr const char* MenuName = "Zeph Lark/DevModeSettings";

  DevModePanelSettings settings;

  void Read(Engine::AssetReader& reader) override;
};

void RegisterDevModeAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Orlimo::DevModeSystem
