#pragma once
// Snapshot helpers on a transform: take and apply poses, step towards one, and tween to one.
// Spaces other than World or Self throw ArgumentOutOfRangeError naming the parameter. The single
// tweens (DOMove ... DOOrientScale) play at once with the tween defaults; DOOrient gives a
// builder for a tween of every part (see SnapshotTweenBuilder).

#include <memory>

#include "engine/tween/tween.h"
#include "framework/utility/snapshot.h"
#include "framework/utility/snapshot_tween_builder.h"

namespace Engine {
class Transform;
}

namespace Zephlark::Orlimo::SnapshotExtensions {

Snapshot TakeSnapshot(const Engine::Transform& transform, Space positionGetSpace, Space rotationGetSpace,
                      Space scaleGetSpace);
Snapshot TakeSnapshot(const Engine::Transform& transform, Space getSpace = Space::Self, bool getLocalScale = true);

void SetFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot, Space setSpace = Space::Self,
                     bool setPosition = true, bool setRotation = true, bool setLocalScale = true);
void SetFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot, bool setPosition, Space positionSetSpace,
                     bool setRotation, Space rotationSetSpace, bool setLocalScale);
void SetPositionFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot, Space setSpace = Space::Self);
void SetRotationFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot, Space setSpace = Space::Self);
void SetLocalScaleFromSnapshot(Engine::Transform& transform, const Snapshot& snapshot);

// Moves the transform's part towards the snapshot's by t, clamped to [0, 1].
void LerpPosition(Engine::Transform& transform, const Snapshot& target, float t, Space space = Space::Self);
void SlerpRotation(Engine::Transform& transform, const Snapshot& target, float t, Space space = Space::Self);
void LerpLocalScale(Engine::Transform& transform, const Snapshot& target, float t);
// The selected parts, in the order position, rotation, scale.
void Lerp(Engine::Transform& transform, const Snapshot& target, float t, Space space = Space::Self,
          bool lerpPosition = true, bool slerpRotation = true, bool lerpLocalScale = true);
void Lerp(Engine::Transform& transform, const Snapshot& target, float t, bool lerpPosition, Space positionSpace,
          bool slerpRotation, Space rotationSpace, bool lerpLocalScale);

Engine::Tween DOMove(Engine::Transform& transform, const Snapshot& snapshot, float duration, bool snapping = false);
Engine::Tween DOLocalMove(Engine::Transform& transform, const Snapshot& snapshot, float duration, bool snapping = false);
Engine::Tween DOOrientPosition(Engine::Transform& transform, const Snapshot& snapshot, Space space, float duration,
                               bool snapping = false);
Engine::Tween DORotateQuaternion(Engine::Transform& transform, const Snapshot& snapshot, float duration);
Engine::Tween DOLocalRotateQuaternion(Engine::Transform& transform, const Snapshot& snapshot, float duration);
Engine::Tween DOOrientRotation(Engine::Transform& transform, const Snapshot& snapshot, Space space, float duration);
// Both tween the local scale.
Engine::Tween DOScale(Engine::Transform& transform, const Snapshot& snapshot, float duration);
Engine::Tween DOOrientScale(Engine::Transform& transform, const Snapshot& snapshot, float duration);

// A builder with a new default config (1 s, every part, local space, linear).
SnapshotTweenBuilder DOOrient(const Engine::Transform& transform, const Snapshot& snapshot);
// The same with that duration.
SnapshotTweenBuilder DOOrient(const Engine::Transform& transform, const Snapshot& snapshot, float duration);
// A builder sharing `config`.
SnapshotTweenBuilder DOOrient(const Engine::Transform& transform, const Snapshot& snapshot,
                              std::shared_ptr<SnapshotTweenConfig> config);

}  // namespace Zephlark::Orlimo::SnapshotExtensions
