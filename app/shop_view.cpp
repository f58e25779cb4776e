/*
 * Takes a snapshot of the shop buttons and sacks that a press or a drag could reach, and picks
 * from it what to buy or merge. Look walks the UI draw list and keeps the buttons whose own centre
 * answers a raycast, then projects the board's sacks through the main camera. The two pickers read
 * only that snapshot, so they need a new Look once the world has changed. Between looks the
 * watcher keeps handles to the money resource and the slots.
 */
#include "app/shop_view.h"

#include <cmath>

#include <cctype>
#include <charconv>
#include <map>

#include "app/level_tracker.h"
#include "economy/upgrade_resource.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/plinko/add_sack_button.h"
#include "game/plinko/plinko_sack.h"
#include "game/plinko/plinko_slot.h"
#include "game/shooting/ui/upgrade_button.h"

namespace Zephlark::App {

namespace {

// The button's face when it can be pressed and nothing covers its centre; none otherwise.
std::optional<glm::vec2> PressablePoint(Engine::World& world, const Engine::Button* button) {
  if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return std::nullopt;
  const Engine::Graphic* face = button->targetGraphic.Get();
  if (!face || !face->isActiveAndEnabled()) return std::nullopt;
  const glm::vec2 at = face->ScreenRect().center();
  const Engine::GameObject* hit = world.Service<Engine::EventSystem>().RaycastTopmost(at).Get();
  // The hit may be a child of the button, such as its label, so the owning button is compared and
  // not the graphic itself.
  if (!hit || hit->GetComponentInParent<Engine::Button>() != button) return std::nullopt;
  return at;
}

}  // namespace

std::optional<float> ReadPrice(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // The whole rest must match, so "FREE " with a trailing space is no price. Blank text leaves i
  // at the size, which compare accepts, and fails later for want of digits.
  if (text.compare(i, std::string::npos, "FREE") == 0) return 0.0f;
  if (i < text.size() && text[i] == '$') ++i;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  float price = 0.0f;
  const char* end = text.data() + text.size();
  // from_chars skips no spaces itself, hence the loops above. "$ 200" is read from index 2 up to
  // the end; "1,200" stops at the comma, so rest is not end and there is no price.
  const auto [rest, error] = std::from_chars(text.data() + i, end, price);
  // "nan" and "inf" read as numbers too: a price is a finite amount, not below zero.
  if (error != std::errc() || rest != end || !std::isfinite(price) || price < 0.0f) return std::nullopt;
  return price;
}

std::optional<ShopOffer> ShopView::CheapestAffordable() const {
  std::optional<ShopOffer> best;
  for (const ShopOffer& offer : offers) {
    // A price equal to the money is affordable, and the strict comparison keeps the earlier of
    // equal prices.
    if (offer.price <= money && (!best || offer.price < best->price)) best = offer;
  }
  return best;
}

std::optional<std::pair<SackOnScreen, SackOnScreen>> ShopView::MergeablePair() const {
  std::map<int, const SackOnScreen*> firstOfLevel;
  for (const SackOnScreen& sack : sacks) {
    // emplace leaves an existing entry alone, so a repeated level yields the first sack that had
    // it. With levels 1, 2, 3, 2 the fourth sack is dragged onto the second.
    auto [it, fresh] = firstOfLevel.emplace(sack.level, &sack);
    if (!fresh) return std::pair(sack, *it->second);
  }
  return std::nullopt;
}

ShopView ShopWatcher::Look(Engine::World& world, const std::vector<Engine::UiDrawItem>* drawn) {
  ShopView view;
  if (!_money.Get()) _money = Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource>(LevelTracker::FindMoney(world));
  // Without a money resource the amount stays 0, and only free offers count as affordable.
  if (const auto* money = _money.Get()) view.money = money->value;

  // Declared outside the branch because drawn may point to it for the rest of the function.
  std::vector<Engine::UiDrawItem> collected;
  if (!drawn) {
    world.Service<Engine::EventSystem>().CollectDrawList(collected);
    drawn = &collected;
  }
  const std::vector<Engine::UiDrawItem>& shown = *drawn;
  bool sackShopShown = false;
  for (const Engine::UiDrawItem& item : shown) {
    Engine::Graphic* graphic = item.graphic.Get();
    if (!graphic) continue;
    auto* button = graphic->GetComponent<Engine::Button>();
    if (!button || button->targetGraphic.Get() != graphic) continue;
    if (auto* card = graphic->GetComponent<Game::UpgradeSystem::UI::UpgradeButton>(); card && card->upgrade) {
      if (const std::optional<glm::vec2> at = PressablePoint(world, button)) {
        view.offers.push_back({*at, card->GetNextStagePrice(), card->upgrade->UpgradeName});
      }
    } else if (auto* buy = graphic->GetComponent<Game::AddSackButton>()) {
      // Set before the price and reach are checked: a covered or unreadable sack button still lets
      // the sacks be read.
      sackShopShown = true;
      const Engine::Text* cost = buy->costText.Get();
      const std::optional<float> price = cost ? ReadPrice(cost->text) : std::nullopt;
      const std::optional<glm::vec2> at = PressablePoint(world, button);
      if (price && at) view.offers.push_back({*at, *price, "sack"});
    }
  }

  const Engine::Camera* camera = Engine::Camera::main(world);
  if (!sackShopShown || !camera) return view;
  const Engine::Screen& screen = world.Service<Engine::Screen>();
  // The slots go with their level: looked up again once they are gone.
  if (_slots.empty() || !_slots.front().Get()) {
    _slots.clear();
    for (auto* slot : world.FindObjectsOfType<Game::PlinkoSlot>()) _slots.emplace_back(slot);
  }
  for (const Engine::Handle<Game::PlinkoSlot>& handle : _slots) {
    const Game::PlinkoSlot* slot = handle.Get();
    const Game::PlinkoSack* sack = slot ? slot->Sack() : nullptr;
    if (!sack || !sack->isActiveAndEnabled() || !sack->IsDraggable()) continue;
    const glm::vec3 p = camera->WorldToScreenPoint(sack->transform().position());
    const glm::vec2 at{p.x, p.y};
    // A point behind the camera can still project inside the screen, so depth is tested too. The
    // far edges are exclusive: at width 1080, x = 1080 is outside.
    const bool onScreen = p.z > 0.0f && at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(screen.width()) &&
                          at.y < static_cast<float>(screen.height());
    // A sack under a button or a panel is out of the finger's reach.
    if (onScreen && !world.Service<Engine::EventSystem>().RaycastTopmost(at).Get()) view.sacks.push_back({at, sack->Level()});
  }
  return view;
}

}  // namespace Zephlark::App
