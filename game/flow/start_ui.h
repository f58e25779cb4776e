#pragma once
// The start screen's tap area: the first pointer press on it emits TappedToPlayEvent, which
// starts the level, and hands the finger to the runner's steering, so a player who presses and
// drags starts and steers in one gesture; later presses do nothing. A new level brings a new one.

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace Zephlark::Game {

class StartUI : public Engine::Behaviour, public Engine::IPointerDownHandler {
 public:
  StartUI() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnPointerDown(const Engine::PointerEventData& eventData) override;

  bool IsStarted() const { return _isStarted; }

 private:
  bool _isStarted = false;
};

}  // namespace Zephlark::Game
