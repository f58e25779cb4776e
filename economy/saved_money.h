#pragma once
// The saved money: the upgrade resource that the finish line and the plinko bonus pay into and the
// sack shop spends from, found by its name. It is saved in the preference store under that name.

#include "economy/upgrade_resource.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Game {

inline constexpr const char* SavedMoneyResourceName = "gold_saved";

// An object "SavedMoney" with a saved, listening resource named "gold_saved" that starts at
// `startAmount` when nothing is stored yet.
Orlimo::UpgradeSystem::UpgradeResource& BuildSavedMoneyResource(Engine::World& world, float startAmount,
                                                                Engine::Transform* parent = nullptr);

}  // namespace Zephlark::Game
