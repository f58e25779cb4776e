#pragma once
// Builds the framework shop's widgets in code, for the level base and the tests: an upgrade button
// card with every part wired, and a resource display. Both go under a canvas (or an element of one).

#include <glm/vec2.hpp>

#include "economy/ui/resource_ui.h"
#include "economy/ui/upgrade_button.h"
#include "economy/upgrade_resource.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Orlimo::UpgradeSystem::UI {

// Names of the objects under a built upgrade button.
inline constexpr const char* UpgradeButtonAdWatchName = "AdWatch";
inline constexpr const char* UpgradeButtonDarkTintName = "DarkTint";

// A card `size` canvas units large, centred at `anchoredPosition` from the parent's centre. The
// main button calls OnButtonClick; the rewarded-ad control (hidden until offered) calls
// OnRewardedAdButtonClicked.
UpgradeButton& BuildUpgradeButton(Engine::World& world, Engine::Transform& parent, glm::vec2 anchoredPosition = {},
                                  glm::vec2 size = {220.0f, 320.0f});
// An icon and an amount text showing `resource`.
ResourceUI& BuildResourceUI(Engine::World& world, Engine::Transform& parent, UpgradeResource& resource,
                            glm::vec2 anchoredPosition = {});

}  // namespace Zephlark::Orlimo::UpgradeSystem::UI
