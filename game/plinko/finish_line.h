#pragma once
// A plain finish line: walking into it only announces FinishLineCrossedEvent. The run's finish
// into the plinko bonus is Plinko::FinishLine.

#include "engine/core/component.h"
#include "game/runner/props/i_interactable.h"

namespace Zephlark::Game {

class FinishLine final : public Engine::Behaviour, public IInteractable {
 public:
  FinishLine() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnInteract() override;
  // Bound to a hit source in the level's content; does nothing.
  void OnHit() {}
};

}  // namespace Zephlark::Game
