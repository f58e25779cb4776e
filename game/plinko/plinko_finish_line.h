#pragma once
// The finish line of the run that leads into the plinko bonus. The character walking into it ends
// the running phase (FinishPassedEvent), earns the saved money 100 at once, and 1.5 seconds later
// the board's spill begins. Thrown balls that roll into it disappear.
//
// Not to be confused with Zephlark::Game::FinishLine, a plain line that only announces it was
// crossed.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/runner/props/i_interactable.h"

namespace Zephlark::Game::Plinko {

class FinishLine final : public Engine::Behaviour, public Zephlark::Game::IInteractable {
 public:
  static constexpr const char* ResourceKey = "gold_saved";
  static constexpr int givenMoney = 100;
  static constexpr float SpillDelaySeconds = 1.5f;

  FinishLine() { SetFrameMoments(Engine::FrameMoment::None); }

  // The first touch only: a character brushing it twice is paid once and spills once.
  void OnInteract() override;
  void OnTriggerEntered(Engine::Collider& other) override;
  bool WasPassed() const { return _passed; }

 private:
  // Starts the spill on the plinko manager after SpillDelaySeconds.
  Engine::Routine StartSpillAfter();

  bool _passed = false;
};

}  // namespace Zephlark::Game::Plinko
