#pragma once
// Names shared by the game's stat upgrade layer.

namespace Zephlark::Game::UpgradeSystem::Core {

// Every stat upgrade asset is created under this menu ("UpgradeSystem/DamageUpgrade", ...).
inline constexpr const char* MenuPrefix = "UpgradeSystem";

}  // namespace Zephlark::Game::UpgradeSystem::Core
