#pragma once
// The line of balls trailing the character. The shooter takes the front ball (Pop) and every ball
// taken is replaced at the back by a new one of the same level, so the queue keeps its length and
// its levels rotate; pickups lengthen it. Every frame the front ball sits diffFromStart behind the
// character and each following ball moves towards diffBetweenEachBall behind the one before it.
// Balls come from the session's ThrowableBallPool when one has finished its trip, so a throw
// builds nothing once the pool holds as many balls as the busiest moment needed.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/template_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

class ThrowableBall;

class PlayerQueueController final : public Engine::Behaviour {
 public:
  // ---- tunable (set before the object is created) ----
  Engine::TemplatePlacement _throwableBallPrefab;  // a ThrowableBall template
  int startStackSize = 3;            // balls created at start
  float diffBetweenEachBall = 0.5f;  // z distance between consecutive balls
  float diffFromStart = 0.8f;        // z distance from the character to the first ball
  float lerpSpeed = 1.0f;            // 0 … 1: share of the way a following ball moves per frame

  PlayerQueueController() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // Creates one queued ball of that level at the back.
  void AddNewBall(int level);
  // Takes the front ball out and adds its replacement (same level) at the back; nullptr when the
  // queue is empty.
  ThrowableBall* Pop();
  // Sets the level of every queued ball, front to back.
  void SetPowerOfList(int level);
  // Adds startStackSize balls of that level.
  void InitializeList(int level);
  // Places the balls (every frame).
  void UpdateQueuePos();
  // Takes the ball out of the queue without a replacement (the pool gave it to another queue).
  void ForgetBall(const ThrowableBall& ball);

  // The queue, front first.
  const std::vector<Engine::Handle<ThrowableBall>>& ballQueue() const { return _ballQueue; }

  void OnFinishPassed(const Orlimo::FinishPassedEvent& e);

  // startStackSize balls of level 0.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override { UpdateQueuePos(); }

 private:
  // Pickups the queue has room for before it grows.
  static constexpr size_t QueueRoomForPickups = 16;
  Engine::Transform* QueueParent();

  std::vector<Engine::Handle<ThrowableBall>> _ballQueue;
  // The template's own pose, taken from the first ball built.
  glm::vec3 _builtLocalPosition{0.0f};
  glm::quat _builtLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool _subscribed = false;
};

}  // namespace Zephlark::Game
