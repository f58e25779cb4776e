#pragma once
// How a snapshot tween moves a transform: one duration, and for each of position, rotation and
// local scale whether it is tweened, in which space and with which easing. Shared by reference:
// builders made from one another hold the same config, so changing it through one changes all.
// The setters change this config and return it, so they chain.

#include "engine/tween/ease.h"
#include "framework/utility/space.h"

namespace Zephlark::Orlimo {

class SnapshotTweenConfig {
 public:
  float Duration = 1.0f;
  bool PositionTweenEnabled = true;
  Space PositionSpace = Space::Self;
  Engine::Ease PositionEase = Engine::Ease::Linear;
  // Rounds the moved position to whole numbers.
  bool PositionSnapping = false;
  bool RotationTweenEnabled = true;
  Space RotationSpace = Space::Self;
  Engine::Ease RotationEase = Engine::Ease::Linear;
  bool LocalScaleTweenEnabled = true;
  Engine::Ease LocalScaleEase = Engine::Ease::Linear;

  SnapshotTweenConfig& SetDuration(float duration) { Duration = duration; return *this; }
  SnapshotTweenConfig& SetPositionTweenEnabled(bool enabled) { PositionTweenEnabled = enabled; return *this; }
  SnapshotTweenConfig& SetPositionSpace(Space space) { PositionSpace = space; return *this; }
  SnapshotTweenConfig& SetPositionEase(Engine::Ease ease) { PositionEase = ease; return *this; }
  SnapshotTweenConfig& SetPositionSnapping(bool snapping) { PositionSnapping = snapping; return *this; }
  SnapshotTweenConfig& SetRotationTweenEnabled(bool enabled) { RotationTweenEnabled = enabled; return *this; }
  SnapshotTweenConfig& SetRotationSpace(Space space) { RotationSpace = space; return *this; }
  SnapshotTweenConfig& SetRotationEase(Engine::Ease ease) { RotationEase = ease; return *this; }
  SnapshotTweenConfig& SetLocalScaleTweenEnabled(bool enabled) { LocalScaleTweenEnabled = enabled; return *this; }
  SnapshotTweenConfig& SetLocalScaleEase(Engine::Ease ease) { LocalScaleEase = ease; return *this; }
  // The eases of position, rotation and local scale.
  SnapshotTweenConfig& SetAllEase(Engine::Ease ease) {
    PositionEase = RotationEase = LocalScaleEase = ease;
    return *this;
  }
  // The spaces of position and rotation (the scale is always local).
  SnapshotTweenConfig& SetAllSpace(Space space) {
    PositionSpace = RotationSpace = space;
    return *this;
  }
  SnapshotTweenConfig& SetAllTweensEnabled(bool enabled) {
    PositionTweenEnabled = RotationTweenEnabled = LocalScaleTweenEnabled = enabled;
    return *this;
  }
};

}  // namespace Zephlark::Orlimo
