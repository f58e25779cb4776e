/*
 * Shows the plinko money: a running total on the 3D text, and a pop-up amount with a coin burst
 * for every catch. It listens for the money-changed event only while enabled, and that event
 * drives every update after the first "0 $". The total is read from the plinko manager, while the
 * pop-up's amount and place come from the event.
 */
#include "game/plinko/plinko_money_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/standins/floating_numbers.h"
#include "engine/standins/text_label_3d.h"
#include "framework/events/event_bus.h"
#include "framework/utility/text_format.h"
#include "game/plinko/coin_burst.h"
#include "game/plinko/plinko_manager.h"

namespace Zephlark::Game {

void PlinkoMoneyView::OnCreated() {
  _plinkoMoneyText = Engine::Handle<Engine::TextLabel3D>(GetComponent<Engine::TextLabel3D>());
  if (auto* label = _plinkoMoneyText.Get()) label->text = "0 $";
  // The catches' coin bursts are at hand before the first catch.
  CoinBurst::Reserve(world(), CoinBurst::ReservedBursts, BurstCoins);
}

void PlinkoMoneyView::OnEnabled() { Orlimo::EventBus<Orlimo::PlinkoMoneyChangedEvent>::AddListener(Listener()); }

void PlinkoMoneyView::OnDisabled() { Orlimo::EventBus<Orlimo::PlinkoMoneyChangedEvent>::RemoveListener(Listener()); }

glm::vec3 PlinkoMoneyView::PopupStart(const glm::vec3& caughtAt) const {
  const glm::vec3 start = caughtAt + offset;
  const Engine::Transform* board = transform().parent();
  if (!board) return start;
  // The limit is applied in the board's own space, so it holds however the board is moved or
  // turned. With lowestPopupY at 1, a local y of 0.6 becomes 1; the default of minus infinity
  // changes nothing.
  glm::vec3 onBoard = board->InverseTransformPoint(start);
  onBoard.y = std::max(onBoard.y, lowestPopupY);
  return board->TransformPoint(onBoard);
}

void PlinkoMoneyView::OnPlinkoMoneyChanged(const Orlimo::PlinkoMoneyChangedEvent& e) {
  if (auto* label = _plinkoMoneyText.Get()) {
    const PlinkoManager* manager = PlinkoManager::Instance();
    // Fractions are cut, not rounded: 57.9 shows as "57 $".
    const long long total = manager ? static_cast<long long>(std::trunc(manager->collectedMoney)) : 0;
    label->text = std::to_string(total) + " $";
  }
  if (Engine::FloatingNumbers* popups = damageNumberPrefab.Get()) {
    Engine::FloatingNumberPopup& popup = popups->Spawn(PopupStart(e.pos), Orlimo::Format("{0} $", e.collectedMoney));
    popup.transform().SetLocalScale(glm::vec3(PopupScale));
  }
  CoinBurst::Spawn(world(), e.pos, BurstCoins, ++_bursts);
}

}  // namespace Zephlark::Game
