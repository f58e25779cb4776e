#pragma once
// The run screen's money counter stands at the top of the screen during the run; once the
// character passes the finish line the board fills the top (its spawner and first pegs), so the
// counter moves down below the board until the screen is shown again for the next run.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

class BoardMoneySpot final : public Engine::Behaviour {
 public:
  Engine::Handle<Engine::RectTransform> counter;
  glm::vec2 runPosition{0.0f};
  glm::vec2 boardPosition{0.0f};

  BoardMoneySpot() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Place(glm::vec2 at);
  void OnFinishPassed(const Orlimo::FinishPassedEvent& e);
  Orlimo::EventListener<Orlimo::FinishPassedEvent> FinishListener() {
    return Orlimo::EventListener<Orlimo::FinishPassedEvent>::Of<&BoardMoneySpot::OnFinishPassed>(this);
  }
};

}  // namespace Zephlark::Game
