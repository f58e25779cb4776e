#pragma once
// A burst of confetti each time its screen is shown: the bits shoot up from the bottom edge, fall
// back under gravity while they flutter, and are gone after `seconds`.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

namespace Zephlark::Game {

class ConfettiBurst final : public Engine::Behaviour {
 public:
  static constexpr int Pieces = 36;
  float seconds = 2.4f;
  float gravity = 1400.0f;  // canvas units per second squared

  std::vector<Engine::Handle<Engine::RectTransform>> bits;

  ConfettiBurst() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnFrame() override;

  bool IsBursting() const { return _age < seconds; }

 private:
  struct Flight {
    glm::vec2 from{0.0f}, velocity{0.0f};
    float spin = 0.0f;
  };
  std::vector<Flight> _flights;
  float _age = 1e9f;
};

}  // namespace Zephlark::Game
