#pragma once
// Builds the start screen's stat upgrade widgets in code, for the level base and the tests: one
// upgrade button card with every part wired, and the panel that lays a row of them out and
// refreshes them. Both go under a canvas (or an element of one), such as the start menu.
//
//   auto& panel = BuildStatUpgradePanel(world, startMenu.transform(), UpgradeSettings::FromModuleRegistry().upgrades);

#include <span>

#include <glm/vec2.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/shooting/ui/update_upgrade_button_visuals_always.h"
#include "game/shooting/ui/upgrade_button.h"
#include "game/shooting/upgrade.h"

namespace Zephlark::Game::UpgradeSystem::UI {

// The animator states of a built card's looks; each is entered by the trigger of the same name.
inline constexpr const char* PurchaseableLook = "Purchaseable";
inline constexpr const char* NotEnoughResourceLook = "NotEnoughResource";
inline constexpr const char* FullyUpgradedLook = "FullyUpgraded";
inline constexpr const char* RewardedLook = "Rewarded";
// The sound a card plays on a purchase.
inline constexpr const char* PurchaseClip = "coin";
// The name the damage card shows: the stat the doors and the stats row call "Power".
inline constexpr const char* PowerName = "Power";

// A card `size` canvas units large, centred at `anchoredPosition` from the parent's centre, that
// buys `upgrade`.
UpgradeButton& BuildStatUpgradeButton(Engine::World& world, Engine::Transform& parent, Core::Upgrade& upgrade,
                                      glm::vec2 anchoredPosition = {}, glm::vec2 size = {210.0f, 280.0f});

// A row of cards, one per upgrade in order, centred at `anchoredPosition` from the parent's
// bottom centre, with the refresher on the row.
UpdateUpgradeButtonVisualsAlways& BuildStatUpgradePanel(Engine::World& world, Engine::Transform& parent,
                                                        std::span<Core::Upgrade* const> upgrades,
                                                        glm::vec2 anchoredPosition = {0.0f, 300.0f});

}  // namespace Zephlark::Game::UpgradeSystem::UI
