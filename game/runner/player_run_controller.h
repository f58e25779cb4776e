#pragma once
// Runs the character forward along +z at a constant speed from the level start to the finish
// line, while the player steers it sideways by dragging (drag-to-steer: world units per inch of
// drag from a pivot taken at the press, re-pivoting at the platform's limits). Door lanes narrow
// the limits between their entrance and exit. The gesture is followed before the level starts
// too, so a drag made then already sets where the character heads once it runs.

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/runner_events.h"
#include "framework/input/drag_steering.h"
#include "framework/input/i_single_pointer_runner_input_listener.h"
#include "framework/input/single_pointer_runner_input_handler.h"

namespace Zephlark::Game {

class PlayerRunController final : public Engine::Behaviour, public Orlimo::ISinglePointerRunnerInputListener {
 public:
  // Seconds and distance of a push back.
  static constexpr float PushBackDistance = 4.0f;
  static constexpr float PushBackSeconds = 0.5f;

  // ---- tunable (set before the object is created) ----
  float inputSensitivity = 5.5f;  // world units of sideways travel per inch of drag
  Engine::Handle<Orlimo::SinglePointerRunnerInputHandler> singlePointerRunnerInputHandler;
  float lerpSpeed = 12.0f;                // approach rate of x towards the target, per second
  glm::vec2 platformLimits{-4.5f, 4.5f};  // current leftmost (x) and rightmost (y) world x

  PlayerRunController() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // Running speed in world units per second, and the factor on it (the cheats set it directly).
  float moveForwardSpeed() const { return _moveForwardSpeed; }
  void SetMoveForwardSpeed(float speed) { _moveForwardSpeed = speed; }
  float moveForwardSpeedMultiplier() const { return _moveForwardSpeedMultiplier; }
  void SetMoveForwardSpeedMultiplier(float multiplier) { _moveForwardSpeedMultiplier = multiplier; }
  const glm::vec2& basePlatformLimits() const { return _basePlatformLimits; }
  float targetPosX() const { return _steering.targetPosX; }
  float pivotPosX() const { return _steering.pivotPosX; }
  float pivotDragX() const { return _steering.pivotDragX; }

  // Moves the steering target into `limits` (x: leftmost, y: rightmost world x) at once, shifting
  // the pivot with it so a drag under way goes on from there. A door lane claims a character
  // that arrives on its edge this way.
  void SteerInto(glm::vec2 limits);

  // ---- steering ----
  void OnInputStart() override;
  void OnDrag(glm::vec2 cumulativeDrag) override;
  void OnInputEnd() override {}
  void UpdatePivots(float posX, float dragX);

  // ---- hooks for content callbacks ----
  void MultiplyForwardSpeed(float multipler) { _moveForwardSpeedMultiplier = multipler; }
  void ReturnToBaseSpeed() { _moveForwardSpeedMultiplier = 1.0f; }
  // Stops, slides back PushBackDistance along z over PushBackSeconds, then runs on and calls
  // onTweenComplete. isEnd is not used.
  void PushBack(std::function<void()> onTweenComplete, bool isEnd);
  // No steering for `time` seconds: the gesture ends now and a new one starts afterwards.
  Engine::Routine LimitPlayerForATime(float time);

  // ---- events ----
  void OnLevelStart(const Orlimo::LevelStartEvent& e);
  void OnLevelCompleted(const Orlimo::FinishPassedEvent& e);
  void LimitPlatform(const Orlimo::LimitPlatformEvent& e);
  void UnLimitPlatform(const Orlimo::UnLimitPlatformEvent& e);

  // Takes the limits and the target, subscribes to the handler and the events, then disables
  // itself until the level starts. Without a handler it logs an error and stays disabled.
  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  float _moveForwardSpeed = 5.0f;
  float _moveForwardSpeedMultiplier = 1.0f;
  glm::vec2 _basePlatformLimits{-4.5f, 4.5f};
  Orlimo::DragSteering _steering;
  bool _subscribed = false;
};

}  // namespace Zephlark::Game
