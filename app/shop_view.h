#pragma once
// What a player sees of the shops, for the autoplayer: the money at the top of the screen, the
// offers it could press (the start screen's upgrade cards, the board's sack button) with the
// prices they show, and the sacks under the board that the finger can pick up, with their levels
// and where they are on the screen. An offer or a sack covered by another part of the screen is
// not seen.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"

namespace Engine {
class World;
struct UiDrawItem;
}

namespace Zephlark::Orlimo::UpgradeSystem {
class UpgradeResource;
}

namespace Zephlark::Game {
class PlinkoSlot;
}

namespace Zephlark::App {

struct ShopOffer {
  glm::vec2 at{0.0f};  // screen pixels of the button's centre
  float price = 0.0f;
  std::string what;  // "Damage", "sack", ...
};

struct SackOnScreen {
  glm::vec2 at{0.0f};  // screen pixels of the sack's centre
  int level = 0;
};

struct ShopView {
  float money = 0.0f;
  std::vector<ShopOffer> offers;
  std::vector<SackOnScreen> sacks;  // in slot order

  // The cheapest offer the money pays for.
  std::optional<ShopOffer> CheapestAffordable() const;
  // Two sacks of one level, the first to be dragged onto the second; none when every level is single.
  std::optional<std::pair<SackOnScreen, SackOnScreen>> MergeablePair() const;
};

// Reads the screen of `world`. The buttons come from what the UI draws this frame; the board's
// sacks are read from its slots while the sack button shows, the slots and the money resource
// are looked up once per level, so a look costs little beside a frame.
class ShopWatcher {
 public:
  // `shown`: the UI's draw list of this frame when the caller has it already (else it is collected).
  ShopView Look(Engine::World& world, const std::vector<Engine::UiDrawItem>* shown = nullptr);

 private:
  Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource> _money;
  std::vector<Engine::Handle<Game::PlinkoSlot>> _slots;
};

// The price a sack button shows: "FREE" is 0, "$ 200" is 200; none for any other text.
std::optional<float> ReadPrice(const std::string& text);

}  // namespace Zephlark::App
