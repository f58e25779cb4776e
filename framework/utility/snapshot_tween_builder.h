#pragma once
// Makes the tween that moves a transform to a snapshot, as its config says: position, rotation
// and local scale run together over the config's duration. The config is shared: a copy of the
// builder holds the same one, and the builder's setters change it and return a copy.
//
//   Sequence s = SnapshotExtensions::DOOrient(door, open, 0.4f).SetAllEase(Ease::OutBack).Build();
//   s.Play();

#include <memory>

#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "framework/utility/snapshot.h"
#include "framework/utility/snapshot_tween_config.h"

namespace Engine {
class Transform;
}

namespace Zephlark::Orlimo {

struct SnapshotTweenBuilder {
  Engine::Handle<Engine::Transform> Target;
  Orlimo::Snapshot Snapshot;
  // Never null: a builder made without one gets a default config.
  std::shared_ptr<SnapshotTweenConfig> Config = std::make_shared<SnapshotTweenConfig>();

  SnapshotTweenBuilder() = default;
  SnapshotTweenBuilder(const Engine::Transform& target, const Orlimo::Snapshot& snapshot,
                       std::shared_ptr<SnapshotTweenConfig> config);

  SnapshotTweenBuilder SetConfig(std::shared_ptr<SnapshotTweenConfig> config) const;
  SnapshotTweenBuilder SetTarget(const Engine::Transform& target) const;
  SnapshotTweenBuilder SetSnapshot(const Orlimo::Snapshot& snapshot) const;

  SnapshotTweenBuilder SetDuration(float duration) const { Config->SetDuration(duration); return *this; }
  SnapshotTweenBuilder SetPositionTweenEnabled(bool enabled) const { Config->SetPositionTweenEnabled(enabled); return *this; }
  SnapshotTweenBuilder SetPositionSpace(Space space) const { Config->SetPositionSpace(space); return *this; }
  SnapshotTweenBuilder SetPositionEase(Engine::Ease ease) const { Config->SetPositionEase(ease); return *this; }
  SnapshotTweenBuilder SetPositionSnapping(bool snapping) const { Config->SetPositionSnapping(snapping); return *this; }
  SnapshotTweenBuilder SetRotationTweenEnabled(bool enabled) const { Config->SetRotationTweenEnabled(enabled); return *this; }
  SnapshotTweenBuilder SetRotationSpace(Space space) const { Config->SetRotationSpace(space); return *this; }
  SnapshotTweenBuilder SetRotationEase(Engine::Ease ease) const { Config->SetRotationEase(ease); return *this; }
  SnapshotTweenBuilder SetLocalScaleTweenEnabled(bool enabled) const { Config->SetLocalScaleTweenEnabled(enabled); return *this; }
  SnapshotTweenBuilder SetLocalScaleEase(Engine::Ease ease) const { Config->SetLocalScaleEase(ease); return *this; }
  SnapshotTweenBuilder SetAllEase(Engine::Ease ease) const { Config->SetAllEase(ease); return *this; }
  SnapshotTweenBuilder SetAllSpace(Space space) const { Config->SetAllSpace(space); return *this; }
  SnapshotTweenBuilder SetAllTweensEnabled(bool enabled) const { Config->SetAllTweensEnabled(enabled); return *this; }

  // A new sequence belonging to the target, with the enabled parts joined so they run together.
  // It is made paused: the caller plays it. An empty or destroyed target throws NullReferenceError;
  // a space other than World or Self throws ArgumentOutOfRangeError.
  Engine::Sequence Build() const;
};

}  // namespace Zephlark::Orlimo
