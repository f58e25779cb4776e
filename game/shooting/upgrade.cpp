/*
 * Fills the fields that all upgrade assets share, after the base class's own; icon and persistence
 * have defaults, while an empty name is reported as a failure.
 */
#include "game/shooting/upgrade.h"

namespace Zephlark::Game::UpgradeSystem::Core {

void Upgrade::Read(Engine::AssetReader& reader) {
  Orlimo::ConfigurationAsset::Read(reader);
  UpgradeIcon = reader.String("UpgradeIcon", "");
  UpgradeName = reader.String("UpgradeName");
  if (UpgradeName.empty()) reader.Fail("UpgradeName", "must not be empty: the purchases are saved under it");
  PersistentBetweenLevels = reader.Bool("PersistentBetweenLevels", false);
}

}  // namespace Zephlark::Game::UpgradeSystem::Core
