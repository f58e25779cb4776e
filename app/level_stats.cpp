/*
 * Puts together the stats text from the character on the interface bus, its shooter and the sacks
 * in its world. A part whose source is missing is left out, and with no character the text is
 * empty, which makes the summary line drop the whole section.
 */
#include "app/level_stats.h"

#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/events/interface_bus.h"
#include "game/plinko/plinko_sack.h"
#include "game/shooting/player_shooter_controller.h"

namespace Zephlark::App {

std::string DescribeLevelStats() {
  const Engine::Transform* character = Orlimo::InterfaceBus<Engine::Transform>::Get();
  if (!character) return {};
  std::string out;
  if (const auto* shooter = character->gameObject().GetComponent<Game::PlayerShooterController>()) {
    // The trailing comma is fine because the distance run always follows.
    out = fmt::format("damage {:g}, fire rate {:.2g}, distance {:.1f}, ", shooter->BasePower(), shooter->BaseFireRate,
                      shooter->BaseDistance);
  }
  // The track runs along +z from the level's origin.
  out += fmt::format("ran {:.0f} m", character->localPosition().z);
  // The board's sacks by level, in slot order.
  std::vector<int> sacks;
  // Sacks of levels 1 and 3, found in that order, print as "sacks 1/3".
  for (const auto* sack : character->world().FindObjectsOfType<Game::PlinkoSack>()) sacks.push_back(sack->Level());
  if (!sacks.empty()) out += fmt::format(", sacks {}", fmt::join(sacks, "/"));
  return out;
}

}  // namespace Zephlark::App
