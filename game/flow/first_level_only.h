#pragma once
// Shows its object on the player's first level only (the start screen's how-to-play panel, where
// later levels show the upgrade cards).

#include "engine/core/component.h"

namespace Zephlark::Game {

class FirstLevelOnly final : public Engine::Behaviour {
 public:
  FirstLevelOnly() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  void OnFirstFrame() override;
};

}  // namespace Zephlark::Game
