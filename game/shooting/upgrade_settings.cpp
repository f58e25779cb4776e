/*
 * Loads the ordered list of upgrades, reports a list in which two share a name, and looks the
 * settings up in the module registry, throwing when there are none.
 */
#include "game/shooting/upgrade_settings.h"

#include <set>
#include <string>

#include "framework/core/module_registry.h"
#include "framework/core/orlimo_exception.h"

namespace Zephlark::Game::UpgradeSystem::Core {

void UpgradeSettings::Read(Engine::AssetReader& reader) {
  Module::Read(reader);
  upgrades = reader.References<Upgrade>("upgrades");
  // Two upgrades under one name would share (and double) one saved purchase count.
  std::set<std::string> names;
  for (const Upgrade* upgrade : upgrades) {
    // insert gives false when the name is already in the set, so the second of two equal names
    // fails; "Damage" and "damage" count as different.
    if (!names.insert(upgrade->UpgradeName).second) {
      reader.Fail("upgrades", "two upgrades are named '" + upgrade->UpgradeName + "'; each needs its own UpgradeName");
    }
  }
}

UpgradeSettings& UpgradeSettings::FromModuleRegistry() {
  if (auto* settings = Orlimo::ModuleRegistry::LoadModule<UpgradeSettings>()) return *settings;
  throw Orlimo::OrlimoCommonException(MissingMessage);
}

}  // namespace Zephlark::Game::UpgradeSystem::Core
