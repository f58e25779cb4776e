#pragma once
// Brings a screen in instead of cutting to it: each time its object is shown, its canvas group
// fades from transparent to opaque and its content (an optional child) scales up from a little
// smaller, over `seconds` of real time, eased out.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class CanvasGroup;
class Transform;
}  // namespace Engine

namespace Zephlark::Game {

class ScreenFadeIn final : public Engine::Behaviour {
 public:
  float seconds = 0.35f;
  float startScale = 0.92f;
  Engine::Handle<Engine::CanvasGroup> group;
  Engine::Handle<Engine::Transform> content;  // scaled with the fade; none: fade only

  ScreenFadeIn() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnFrame() override;

  // 0 when the screen was just shown, 1 once it is fully in.
  float progress() const;

 private:
  void Apply();

  float _age = 0.0f;
};

}  // namespace Zephlark::Game
