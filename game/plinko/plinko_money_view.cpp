#include "game/plinko/plinko_money_view.h"

#include <cmath>

#include "engine/core/game_object.h"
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
}

void PlinkoMoneyView::OnEnabled() { Orlimo::EventBus<Orlimo::PlinkoMoneyChangedEvent>::AddListener(Listener()); }

void PlinkoMoneyView::OnDisabled() { Orlimo::EventBus<Orlimo::PlinkoMoneyChangedEvent>::RemoveListener(Listener()); }

void PlinkoMoneyView::OnPlinkoMoneyChanged(const Orlimo::PlinkoMoneyChangedEvent& e) {
  if (auto* label = _plinkoMoneyText.Get()) {
    const PlinkoManager* manager = PlinkoManager::Instance();
    const long long total = manager ? static_cast<long long>(std::trunc(manager->collectedMoney)) : 0;
    label->text = std::to_string(total) + " $";
  }
  if (Engine::FloatingNumbers* popups = damageNumberPrefab.Get()) {
    Engine::FloatingNumberPopup& popup = popups->Spawn(e.pos + offset, Orlimo::Format("{0} $", e.collectedMoney));
    popup.transform().SetLocalScale(glm::vec3(PopupScale));
  }
  CoinBurst::Spawn(world(), e.pos, BurstCoins, ++_bursts);
}

}  // namespace Zephlark::Game
