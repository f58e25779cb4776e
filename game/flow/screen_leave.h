#pragma once
// How parts of a screen leave with it.
//
// SlideOutOnClose: while the menu it sits in fades out after its close, the element slides
// away by `offset` (canvas units), speeding up as it goes, and comes back to its place when the
// menu is switched off or opened again.
//
// FadeOutOnNextLevel: a canvas that is not a menu (the sack shop's button, the tutorial's hand)
// leaves with the success screen when the next level is asked for: its input goes off at once
// and it fades out over `seconds`, as the screen does.
//
// LevelChangeVeil: a full-screen veil over the level's screens that lifts as the level begins and
// falls again when the next level is asked for, so the change of level (the board's view cut to
// the next start view) happens behind it instead of in plain sight.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"
#include "framework/flow/menu.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Zephlark::Game {

class SlideOutOnClose final : public Engine::Behaviour {
 public:
  glm::vec2 offset{0.0f, -420.0f};

  SlideOutOnClose() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

  // Where the element stands when its screen is open.
  glm::vec2 home() const { return _home; }

 private:
  void Place(float progress);

  Engine::Handle<Orlimo::Menu<>> _menu;
  Engine::Handle<Engine::RectTransform> _rect;
  glm::vec2 _home{0.0f};
};

class FadeOutOnNextLevel final : public Engine::Behaviour {
 public:
  float seconds = 0.3f;
  Engine::Handle<Engine::CanvasGroup> group;

  FadeOutOnNextLevel() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

  bool IsLeaving() const { return _age >= 0.0f; }

 private:
  void OnNextLevelRequested(const Orlimo::NextLevelRequestedEvent&);
  Orlimo::EventListener<Orlimo::NextLevelRequestedEvent> Listener() {
    return Orlimo::EventListener<Orlimo::NextLevelRequestedEvent>::Of<&FadeOutOnNextLevel::OnNextLevelRequested>(this);
  }

  float _age = -1.0f;  // seconds since the next level was asked for; below 0: not leaving
};

class LevelChangeVeil final : public Engine::Behaviour {
 public:
  float liftSeconds = 0.35f;
  float fallSeconds = 0.3f;
  Engine::Handle<Engine::CanvasGroup> group;

  LevelChangeVeil() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

  // 0: clear, 1: the screen is covered.
  float Cover() const;

 private:
  void OnNextLevelRequested(const Orlimo::NextLevelRequestedEvent&);
  Orlimo::EventListener<Orlimo::NextLevelRequestedEvent> Listener() {
    return Orlimo::EventListener<Orlimo::NextLevelRequestedEvent>::Of<&LevelChangeVeil::OnNextLevelRequested>(this);
  }
  void Apply();

  bool _falling = false;
  float _age = 0.0f;
};

}  // namespace Zephlark::Game
