#pragma once
// The stat upgrades applied when the upgradeable (the shooter) starts, in order. A singleton module
// of the module registry, at "upgrades/UpgradeSettings" in the content.
//
//   {"type": "UpgradeSettings", "upgrades": ["upgrades/DamageUpgrade", "upgrades/FirerateUpgrade"]}

#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "framework/core/singleton_module.h"
#include "game/shooting/upgrade.h"
#include "game/shooting/upgrade_system_constants.h"

namespace Zephlark::Game::UpgradeSystem::Core {

class UpgradeSettings : public Orlimo::SingletonModule<UpgradeSettings> {
 public:
  static constexpr const char* TypeName = "UpgradeSettings";
  static constexpr const char* MenuName = "UpgradeSystem/UpgradeSettings";
  static constexpr const char* DefaultFileName = "UpgradeSettings";
  static_assert(std::string_view(MenuName).starts_with(MenuPrefix));

  // Message of the error raised when the module registry holds no UpgradeSettings.
  static constexpr const char* MissingMessage = "There is no upgrade setting added to module registery!";

  // Applied at start in this order. Entries are never empty.
  std::vector<Upgrade*> upgrades;

  void Read(Engine::AssetReader& reader) override;

  // The UpgradeSettings of the module registry; raises OrlimoCommonException with MissingMessage
  // when the registry has none.
  static UpgradeSettings& FromModuleRegistry();
};

}  // namespace Zephlark::Game::UpgradeSystem::Core
