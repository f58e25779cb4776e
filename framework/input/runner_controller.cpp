/*
 * Feeds drag callbacks into the steering state and, once per frame, moves the object's x by what
 * that state returns, so input and motion meet only there. Creation seeds the target and
 * subscribes; destruction unsubscribes.
 */
#include "framework/input/runner_controller.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo {

void RunnerController::UpdatePivots(float posX, float dragX) { _steering.UpdatePivots(posX, dragX); }

void RunnerController::OnInputStart() { UpdatePivots(transform().position().x, 0.0f); }

void RunnerController::OnDrag(glm::vec2 cumulativeDrag) {
  _steering.Drag(cumulativeDrag.x, inputSensitivity, platformLimits);
}

void RunnerController::OnCreated() {
  // Runs before the handler check, so an object left without a handler eases towards its own
  // position and stays where it was placed.
  _steering.targetPosX = transform().position().x;
  SinglePointerRunnerInputHandler* handler = singlePointerRunnerInputHandler.Get();
  if (handler == nullptr) {
    world().log().Warning(FormatTypeName(typeid(*this)) + " on '" + name() +
                          "': singlePointerRunnerInputHandler is not set; the object will not steer.");
    return;
  }
  handler->AddListener(this);
}

void RunnerController::OnFrame() {
  glm::vec3 position = transform().position();
  position.x = _steering.Approach(position.x, lerpSpeed, world().time().deltaTime());
  transform().SetPosition(position);
}

void RunnerController::OnDestroyed() {
  // The handler may already be gone at this point, so its handle is resolved again instead of
  // keeping the pointer from OnCreated.
  if (SinglePointerRunnerInputHandler* handler = singlePointerRunnerInputHandler.Get()) handler->RemoveListener(this);
}

}  // namespace Zephlark::Orlimo
