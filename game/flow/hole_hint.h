#pragma once
// A one-line hint the first time the run comes up to a door with holes in front of it: what the
// holes are for. Shown once per player (the save remembers it) for a few seconds.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Zephlark::Game {

class HoleHint final : public Engine::Behaviour {
 public:
  static constexpr const char* Text = "Balls in the holes raise the door's value!";
  static constexpr const char* SeenKey = "holes_hint_seen";
  static constexpr float AheadDistance = 22.0f;  // world units before the first hole
  static constexpr float ShowSeconds = 4.0f;

  Engine::Handle<Engine::Text> hintText;

  HoleHint() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnFrame() override;

  bool IsShown() const;

 private:
  float _shownFor = -1.0f;  // below 0: not shown
  bool _done = false;
  int _lookCountdown = 0;
};

}  // namespace Zephlark::Game
