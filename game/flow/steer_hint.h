#pragma once
// Teaches steering on the first levels: a hand swipes left and right under "DRAG TO STEER" while
// the run goes on, until the player drags sideways for the first time. Once the player has steered
// the hint never comes back (the save remembers it). The finish line takes it away too: nothing
// steers after it, and the board must not have it in the way.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/level_flow_events.h"
#include "framework/input/i_single_pointer_runner_input_listener.h"

namespace Zephlark::Orlimo {
class SinglePointerRunnerInputHandler;
}

namespace Zephlark::Game {

class SteerHint final : public Engine::Behaviour, public Orlimo::ISinglePointerRunnerInputListener {
 public:
  static constexpr const char* Text = "DRAG TO STEER";
  static constexpr const char* SteeredKey = "steering_learned";
  static constexpr int LastHintLevel = 3;        // shown on levels 1 ... 3
  static constexpr float MinDragInches = 0.08f;  // a sideways drag this long counts as steering
  static constexpr float SwingUnits = 150.0f;    // the hand's swing each way, in canvas units
  static constexpr float SwingSeconds = 1.6f;    // one swing left and right

  Engine::Handle<Engine::GameObject> hint;      // the hand and the text, shown and hidden together
  Engine::Handle<Engine::RectTransform> hand;  // swings sideways

  SteerHint() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  void OnInputStart() override {}
  void OnDrag(glm::vec2 cumulativeDrag) override;
  void OnInputEnd() override {}

  bool IsShown() const;

 private:
  void Hide();
  void OnFinishPassed(const Orlimo::FinishPassedEvent&) { Hide(); }

  Engine::Handle<Orlimo::SinglePointerRunnerInputHandler> _input;
  float _handRestX = 0.0f;
  float _shownFor = 0.0f;
  bool _listening = false;
  bool _finishHeard = false;  // subscribed to the finish line
};

}  // namespace Zephlark::Game
