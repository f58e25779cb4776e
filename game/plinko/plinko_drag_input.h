#pragma once
// Feeds the finger to the touch drag layer while the board is shown: every pointer press, move and
// release of the frame (those the UI took excepted) goes to the layer, which picks sacks and drop
// targets with physics rays against the sack and slot layers. A press the platform cancels is
// released where it began, so the sack goes back to its own slot.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Zephlark::Game {

class PlinkoDragInput final : public Engine::Behaviour {
 public:
  PlinkoDragInput() {
    SetFrameMoments(Engine::FrameMoment::Frame);
    _presses.reserve(4);  // fingers down at once: the first press of a level allocates nothing
  }

  // Plugs the physics ray casts into the touch drag layer.
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  struct Press {
    int pointerId;
    glm::vec2 start;
  };
  std::vector<Press> _presses;
};

}  // namespace Zephlark::Game
