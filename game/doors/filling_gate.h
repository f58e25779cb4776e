#pragma once
// A gate that fills from 0 to 100 as fillable collectibles reach it (every filling gate takes every
// FillingCollectibleAddedToGateEvent), driving its filler's "GateFilling" animation, and unlocks
// three stages at a third, two thirds and full. Stages never lock again.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/string_hash.h"
#include "framework/events/runner_events.h"

namespace Engine {
class Animator;
}

namespace Zephlark::Game {

class FillingGate final : public Engine::Behaviour {
 public:
  static constexpr float MaxValue = 100.0f;
  static constexpr float FirstGateThreshold = 33.3f;
  static constexpr float SecondGateThreshold = 66.6f;
  static constexpr float ThirdGateThreshold = 99.9f;
  // The filler animator's float: value / 100.
  static constexpr int GateFilling = Engine::StringToHash("GateFilling");

  float value = 0.0f;  // fill level, 0 ... 100 in content; may pass 100 by the last addition
  bool isFirstGateAvailable = false;
  bool isSecondGateAvailable = false;
  bool isThirdGateAvailable = false;
  Engine::Handle<Engine::GameObject> fillerObject;  // carries the filler's animator
  Engine::Handle<Engine::Animator> fillerAnimator;  // taken on the first frame

  FillingGate() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Adds while below 100 (no cap: one addition may go past it), then checks the stages.
  void FillGate(float increase);
  // The three stage tests alone.
  void CheckFillAmount();

  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDisabled() override;

  void OnFillingCollectibleAddedToGate(const Orlimo::FillingCollectibleAddedToGateEvent& e);
};

}  // namespace Zephlark::Game
