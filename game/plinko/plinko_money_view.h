#pragma once
// The running total of the board's money on a 3D text near the board ("57 $"), and a pop-up of
// every catch's amount ("30 $", "0.1 $") rising from where the ball was caught, with a burst of coins.

#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/events/event_listener.h"
#include "framework/events/plinko_economy_events.h"

namespace Engine {
class FloatingNumbers;
class TextLabel3D;
}  // namespace Engine

namespace Zephlark::Game {

class PlinkoMoneyView final : public Engine::Behaviour {
 public:
  static constexpr float PopupScale = 1.0f;
  static constexpr int BurstCoins = 4;  // coins jumping out of every catch

  Engine::Handle<Engine::FloatingNumbers> damageNumberPrefab;
  glm::vec3 offset{0.0f, 0.4f, 0.0f};
  // The lowest a pop-up starts, in its board's units: above the slots' labels and locks, so a
  // catch at the bottom never writes its amount over them.
  float lowestPopupY = -std::numeric_limits<float>::infinity();

  PlinkoMoneyView() { SetFrameMoments(Engine::FrameMoment::None); }

  // Takes its own 3D text and shows "0 $".
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  Engine::TextLabel3D* text() const { return _plinkoMoneyText.Get(); }
  // Where the pop-up of a catch at this world position starts.
  glm::vec3 PopupStart(const glm::vec3& caughtAt) const;

 private:
  void OnPlinkoMoneyChanged(const Orlimo::PlinkoMoneyChangedEvent& e);
  Orlimo::EventListener<Orlimo::PlinkoMoneyChangedEvent> Listener() {
    return Orlimo::EventListener<Orlimo::PlinkoMoneyChangedEvent>::Of<&PlinkoMoneyView::OnPlinkoMoneyChanged>(this);
  }

  Engine::Handle<Engine::TextLabel3D> _plinkoMoneyText;
  uint32_t _bursts = 0;
};

}  // namespace Zephlark::Game
