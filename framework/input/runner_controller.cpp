#include "framework/input/runner_controller.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo {

void RunnerController::UpdatePivots(float posX, float dragX) {
  _pivotPosX = posX;
  _pivotDragX = dragX;
}

void RunnerController::OnInputStart() { UpdatePivots(transform().position().x, 0.0f); }

void RunnerController::OnDrag(glm::vec2 cumulativeDrag) {
  const float candidate = _pivotPosX + (cumulativeDrag.x - _pivotDragX) * inputSensitivity;
  if (candidate < platformLimits.x) {
    UpdatePivots(platformLimits.x, cumulativeDrag.x);
    _targetPosX = platformLimits.x;
  } else if (candidate > platformLimits.y) {
    UpdatePivots(platformLimits.y, cumulativeDrag.x);
    _targetPosX = platformLimits.y;
  } else {
    _targetPosX = candidate;
  }
}

void RunnerController::OnCreated() {
  _targetPosX = transform().position().x;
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
  const float step = std::clamp(lerpSpeed * world().time().deltaTime(), 0.0f, 1.0f);
  position.x += (_targetPosX - position.x) * step;
  transform().SetPosition(position);
}

void RunnerController::OnDestroyed() {
  if (SinglePointerRunnerInputHandler* handler = singlePointerRunnerInputHandler.Get()) handler->RemoveListener(this);
}

}  // namespace Zephlark::Orlimo
