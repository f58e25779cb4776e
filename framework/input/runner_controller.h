#pragma once
// Drag-to-steer: moves its object sideways, within the platform's limits, as a finger drags across
// the play area (the arithmetic is DragSteering's: travel from a pivot taken at the press,
// re-pivoting at the limits, eased towards every frame). The vertical drag is not used.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/input/drag_steering.h"
#include "framework/input/i_single_pointer_runner_input_listener.h"
#include "framework/input/single_pointer_runner_input_handler.h"

namespace Zephlark::Orlimo {

class RunnerController : public Engine::Behaviour, public ISinglePointerRunnerInputListener {
 public:
  RunnerController() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // The gesture source; set before the object is created (in its build scope).
  Engine::Handle<SinglePointerRunnerInputHandler> singlePointerRunnerInputHandler;
  // World units of sideways travel per inch of drag.
  float inputSensitivity = 5.5f;
  // Approach rate towards the target, per second (12: about a fifth of the way each frame at 60
  // frames a second; a frame of 1/12 s or longer lands on the target).
  float lerpSpeed = 12.0f;
  // x = leftmost and y = rightmost world x.
  glm::vec2 platformLimits{-4.5f, 4.5f};

  // Sets the pivot: the world x and the cumulative drag x the next drags are measured from.
  void UpdatePivots(float posX, float dragX);

  // The pivot is the object's current x at no drag.
  void OnInputStart() override;
  // A new target from the drag, re-pivoting at a limit.
  void OnDrag(glm::vec2 cumulativeDrag) override;
  // Nothing: the object keeps moving to its last target.
  void OnInputEnd() override {}

 protected:
  // Takes the current x as the target and subscribes to the handler.
  void OnCreated() override;
  // Eases the world x towards the target; y and z stay.
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  DragSteering _steering;
};

}  // namespace Zephlark::Orlimo
