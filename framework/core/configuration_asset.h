#pragma once
// The base of every configuration asset of the framework (the module registry, the modules, the
// startup presets). Each concrete class carries the constants `TypeName` (the asset's type) and
// `MenuName` (where designers create it, under "Zeph Lark/").

namespace Zephlark::Orlimo {

class ConfigurationAsset {
 public:
  ConfigurationAsset() = default;
  ConfigurationAsset(const ConfigurationAsset&) = delete;
  ConfigurationAsset& operator=(const ConfigurationAsset&) = delete;
  virtual ~ConfigurationAsset() = default;
};

}  // namespace Zephlark::Orlimo
