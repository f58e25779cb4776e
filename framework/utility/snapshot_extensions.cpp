/*
 * Reads a pose from a transform, writes one back, steps towards one, or starts a tween to one.
 * Taking and applying hand straight over to Snapshot, and the step functions write the
 * interpolated value during the call. The single tweens go through the TweenManager of the
 * transform's own world, while DOOrient only packs transform, snapshot and config into a builder
 * and leaves the tweens to its Build. A snapshot doesn't record the space it was taken in, so the
 * caller must pass the matching space when using it.
 */
#include "framework/utility/snapshot_extensions.h"

#include <algorithm>
#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Zephlark::Orlimo::SnapshotExtensions {

namespace {
Engine::TweenManager& Tweens(Engine::Transform& transform) {
  return transform.world().Service<Engine::TweenManager>();
}
// Only snapping is set here; ease and the other options keep the defaults of TweenOptions.
Engine::TweenOptions Snapping(bool snapping) {
  Engine::TweenOptions options;
  options.snapping = snapping;
  return options;
}
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

Snapshot TakeSnapshot(const Engine::Transform& transform, Space positionGetSpace, Space rotationGetSpace,
                      Space scaleGetSpace) {
  return Snapshot(transform, positionGetSpace, rotationGetSpace, scaleGetSpace);
}

Snapshot TakeSnapshot(const Engine::Transform& transform, Space getSpace, bool getLocalScale) {
  return Snapshot(transform, getSpace, getLocalScale);
}

void SetFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot, Space setSpace, bool setPosition,
                     bool setRotation, bool setLocalScale) {
  snapshot.SetTransform(transform, setSpace, setPosition, setRotation, setLocalScale);
}

void SetFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot, bool setPosition, Space positionSetSpace,
                     bool setRotation, Space rotationSetSpace, bool setLocalScale) {
  snapshot.SetTransform(transform, setPosition, positionSetSpace, setRotation, rotationSetSpace, setLocalScale);
}

void SetPositionFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot, Space setSpace) {
  snapshot.SetTransformPosition(transform, setSpace);
}

void SetRotationFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot, Space setSpace) {
  snapshot.SetTransformRotation(transform, setSpace);
}

void SetLocalScaleFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot) {
  snapshot.SetTransformLocalScale(transform);
}

// The start is read from the transform at each call, so repeated calls cover a share of what is
// left: from 0 towards 10 with t 0.5, the first call gives 5 and the second 7.5. For an even move,
// keep the starting snapshot and use Snapshot::Lerp with a growing t.
void LerpPosition(Engine::Transform& transform, const Snapshot& target, float t, Space space) {
  // The branch below treats every value but World as local, so a bad space must be refused first.
  CheckSpace(space, "space");
  t = Clamp01(t);
  if (space == Space::World) {
    const glm::vec3 from = transform.position();
    transform.SetPosition(from + (target.Position - from) * t);
  } else {
    const glm::vec3 from = transform.localPosition();
    transform.SetLocalPosition(from + (target.Position - from) * t);
  }
}

// Like LerpPosition, this starts from the current rotation at each call. glm::slerp negates one
// end when the dot product is negative, so the turn goes the short way even if the snapshot holds
// the negated form of the quaternion.
void SlerpRotation(Engine::Transform& transform, const Snapshot& target, float t, Space space) {
  CheckSpace(space, "space");
  t = Clamp01(t);
  if (space == Space::World) {
    transform.SetRotation(glm::slerp(transform.rotation(), target.Rotation, t));
  } else {
    transform.SetLocalRotation(glm::slerp(transform.localRotation(), target.Rotation, t));
  }
}

// The snapshot's scale is used as a local scale as it stands. If it was taken in world space under
// a scaled parent, the parent's scale is counted twice.
void LerpLocalScale(Engine::Transform& transform, const Snapshot& target, float t) {
  const glm::vec3 from = transform.localScale();
  transform.SetLocalScale(from + (target.Scale - from) * Clamp01(t));
}

void Lerp(Engine::Transform& transform, const Snapshot& target, float t, Space space, bool lerpPosition,
          bool slerpRotation, bool lerpLocalScale) {
  // Checked here so that the error names this overload's own parameter, and so that a bad space is
  // refused even when position and rotation are both switched off.
  CheckSpace(space, "space");
  Lerp(transform, target, t, lerpPosition, space, slerpRotation, space, lerpLocalScale);
}

void Lerp(Engine::Transform& transform, const Snapshot& target, float t, bool lerpPosition, Space positionSpace,
          bool slerpRotation, Space rotationSpace, bool lerpLocalScale) {
  // Refuse a bad space before any part moves.
  if (lerpPosition) CheckSpace(positionSpace, "positionSpace");
  // The space of a part that is switched off is not looked at, so its value doesn't matter.
  if (slerpRotation) CheckSpace(rotationSpace, "rotationSpace");
  if (lerpPosition) LerpPosition(transform, target, t, positionSpace);
  if (slerpRotation) SlerpRotation(transform, target, t, rotationSpace);
  if (lerpLocalScale) LerpLocalScale(transform, target, t);
}

// Position is taken as a world target; a snapshot taken in local space needs DOLocalMove instead.
Engine::Tween DOMove(Engine::Transform& transform, const Snapshot& snapshot, float duration, bool snapping) {
  return Tweens(transform).Move(transform, snapshot.Position, duration, Snapping(snapping));
}

Engine::Tween DOLocalMove(Engine::Transform& transform, const Snapshot& snapshot, float duration, bool snapping) {
  return Tweens(transform).LocalMove(transform, snapshot.Position, duration, Snapping(snapping));
}

Engine::Tween DOOrientPosition(Engine::Transform& transform, const Snapshot& snapshot, Space space, float duration,
                               bool snapping) {
  // Without this check a bad space would fall into the local branch of the conditional.
  CheckSpace(space, "space");
  return space == Space::World ? DOMove(transform, snapshot, duration, snapping)
                               : DOLocalMove(transform, snapshot, duration, snapping);
}

Engine::Tween DORotateQuaternion(Engine::Transform& transform, const Snapshot& snapshot, float duration) {
  return Tweens(transform).Rotate(transform, snapshot.Rotation, duration);
}

Engine::Tween DOLocalRotateQuaternion(Engine::Transform& transform, const Snapshot& snapshot, float duration) {
  return Tweens(transform).LocalRotate(transform, snapshot.Rotation, duration);
}

Engine::Tween DOOrientRotation(Engine::Transform& transform, const Snapshot& snapshot, Space space, float duration) {
  CheckSpace(space, "space");
  return space == Space::World ? DORotateQuaternion(transform, snapshot, duration)
                               : DOLocalRotateQuaternion(transform, snapshot, duration);
}

// There is no world counterpart, as for LerpLocalScale, so a snapshot meant for this should hold a
// local scale.
Engine::Tween DOScale(Engine::Transform& transform, const Snapshot& snapshot, float duration) {
  return Tweens(transform).Scale(transform, snapshot.Scale, duration);
}

Engine::Tween DOOrientScale(Engine::Transform& transform, const Snapshot& snapshot, float duration) {
  return DOScale(transform, snapshot, duration);
}

// Each call makes its own config, so setters on this builder don't change a builder from another
// call.
SnapshotTweenBuilder DOOrient(const Engine::Transform& transform, const Snapshot& snapshot) {
  return SnapshotTweenBuilder(transform, snapshot, std::make_shared<SnapshotTweenConfig>());
}

SnapshotTweenBuilder DOOrient(const Engine::Transform& transform, const Snapshot& snapshot, float duration) {
  auto config = std::make_shared<SnapshotTweenConfig>();
  config->SetDuration(duration);
  return SnapshotTweenBuilder(transform, snapshot, std::move(config));
}

// The config is shared, not copied: a setter on the returned builder also changes what every other
// holder of it will build. A null config is replaced by a default one in the builder's
// constructor.
SnapshotTweenBuilder DOOrient(const Engine::Transform& transform, const Snapshot& snapshot,
                              std::shared_ptr<SnapshotTweenConfig> config) {
  return SnapshotTweenBuilder(transform, snapshot, std::move(config));
}

}  // namespace Zephlark::Orlimo::SnapshotExtensions
