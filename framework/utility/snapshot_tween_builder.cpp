/*
 * Gathers a target, a snapshot and a shared config, and turns them into one paused sequence on
 * request. The setters here change only the returned copy, unlike the config setters in the
 * header, which reach every builder that shares the config. Build reads the config as it is at
 * that moment, so settings must be made before it is called.
 */
#include "framework/utility/snapshot_tween_builder.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/null_reference_error.h"

namespace Zephlark::Orlimo {

namespace {
Engine::TweenOptions Eased(Engine::Ease ease) {
  Engine::TweenOptions options;
  options.ease = ease;
  return options;
}
}  // namespace

// The parameter type is written Orlimo::Snapshot because the member Snapshot hides the type's name
// inside this struct.
SnapshotTweenBuilder::SnapshotTweenBuilder(const Engine::Transform& target, const Orlimo::Snapshot& snapshot,
                                           std::shared_ptr<SnapshotTweenConfig> config)
    : Target(target), Snapshot(snapshot), Config(config ? std::move(config) : std::make_shared<SnapshotTweenConfig>()) {}

// The builder it is called on keeps its old config, so later setters on the two no longer affect
// each other.
SnapshotTweenBuilder SnapshotTweenBuilder::SetConfig(std::shared_ptr<SnapshotTweenConfig> config) const {
  SnapshotTweenBuilder copy = *this;
  copy.Config = config ? std::move(config) : std::make_shared<SnapshotTweenConfig>();
  return copy;
}

SnapshotTweenBuilder SnapshotTweenBuilder::SetTarget(const Engine::Transform& target) const {
  SnapshotTweenBuilder copy = *this;
  copy.Target = target;
  return copy;
}

SnapshotTweenBuilder SnapshotTweenBuilder::SetSnapshot(const Orlimo::Snapshot& snapshot) const {
  SnapshotTweenBuilder copy = *this;
  copy.Snapshot = snapshot;
  return copy;
}

Engine::Sequence SnapshotTweenBuilder::Build() const {
  Engine::Transform* target = Target.Get();
  if (target == nullptr) throw NullReferenceError("SnapshotTweenBuilder: the target transform is empty or destroyed");
  const SnapshotTweenConfig& config = *Config;
  // Both spaces are checked before the sequence is created, so a refused call leaves nothing half
  // built. A disabled part's space is ignored.
  if (config.PositionTweenEnabled) CheckSpace(config.PositionSpace, "PositionSpace");
  if (config.RotationTweenEnabled) CheckSpace(config.RotationSpace, "RotationSpace");

  Engine::TweenManager& tweens = target->world().Service<Engine::TweenManager>();
  Engine::TweenOptions sequenceOptions;
  sequenceOptions.target = target;
  // Keeps the sequence still until the caller plays it.
  sequenceOptions.autoPlay = false;
  Engine::Sequence sequence = tweens.CreateSequence(std::move(sequenceOptions));
  // Each enabled part is joined with the same duration but its own ease. With every part disabled,
  // the sequence returned has no tweens.
  if (config.PositionTweenEnabled) {
    Engine::TweenOptions options = Eased(config.PositionEase);
    options.snapping = config.PositionSnapping;
    sequence.Join(config.PositionSpace == Space::World
                      ? tweens.Move(*target, Snapshot.Position, config.Duration, std::move(options))
                      : tweens.LocalMove(*target, Snapshot.Position, config.Duration, std::move(options)));
  }
  if (config.RotationTweenEnabled) {
    Engine::TweenOptions options = Eased(config.RotationEase);
    sequence.Join(config.RotationSpace == Space::World
                      ? tweens.Rotate(*target, Snapshot.Rotation, config.Duration, std::move(options))
                      : tweens.LocalRotate(*target, Snapshot.Rotation, config.Duration, std::move(options)));
  }
  if (config.LocalScaleTweenEnabled) {
    sequence.Join(tweens.Scale(*target, Snapshot.Scale, config.Duration, Eased(config.LocalScaleEase)));
  }
  return sequence;
}

}  // namespace Zephlark::Orlimo
