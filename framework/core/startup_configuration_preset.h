#pragma once
// Start-up settings for one platform (or for the editor, or the fallback).

#include "engine/assets/asset_reader.h"
#include "framework/core/configuration_asset.h"

namespace Zephlark::Orlimo {

class StartupConfigurationPreset : public ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "StartupConfigurationPreset";
  static constexpr const char* MenuName = "Zeph Lark/StartupConfigurationPreset";

  // The engine's target frame rate; 0 or less lets the platform decide.
  int TargetFrameRate = 0;

  void Read(Engine::AssetReader& reader) override {
    ConfigurationAsset::Read(reader);
    TargetFrameRate = reader.Int("TargetFrameRate", 0);
  }
};

}  // namespace Zephlark::Orlimo
