#pragma once
// Shows objects (the sack shop's canvas) once the merge state begins; they stay hidden during the
// run, where a button under the finger would get in the way of steering. It hides others then
// (the run's steering area, which would take the finger meant for the sacks).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "framework/events/event_listener.h"
#include "framework/events/plinko_economy_events.h"

namespace Zephlark::Game {

class ShowOnMergeState final : public Engine::Behaviour {
 public:
  std::vector<Engine::Handle<Engine::GameObject>> targets;
  std::vector<Engine::Handle<Engine::GameObject>> hideTargets;

  ShowOnMergeState() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnMergeStateStarted(const Orlimo::MergeStateStartedEvent& e);
  Orlimo::EventListener<Orlimo::MergeStateStartedEvent> Listener() {
    return Orlimo::EventListener<Orlimo::MergeStateStartedEvent>::Of<&ShowOnMergeState::OnMergeStateStarted>(this);
  }
};

}  // namespace Zephlark::Game
