#pragma once
// The frame-rate overlay's hook: kept across scene loads and found on the interface bus, it hides
// its object on its first frame; whoever takes it from the bus may show it again.

#include "engine/core/component.h"

namespace Zephlark::Game::Cheats {

class FpsCounterMenu : public Engine::Behaviour {
 public:
  FpsCounterMenu() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Keeps the object across scene loads and registers on the interface bus (priority 0).
  void OnCreated() override;
  // Leaves the interface bus.
  void OnDestroyed() override;
  void OnFirstFrame() override;
};

}  // namespace Zephlark::Game::Cheats
