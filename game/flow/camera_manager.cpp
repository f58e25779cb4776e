/*
 * Moves the camera between named views, with the animator deciding which one is current. A
 * ChangeCameraEvent only plays an animator state; the animator's change callback then picks the
 * matching view and starts a blend. After each frame the blend advances and the resulting pose is
 * written to the camera.
 */
#include "game/flow/camera_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "framework/core/debug_logger.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game {

using namespace Orlimo;

namespace {
// CurrentCameraName returns a reference, so its fallback needs storage that outlives the call.
const std::string kNoCamera;
}

void CameraManager::OnCreated() {
  Engine::Animator* found = GetComponent<Engine::Animator>();
  _animator = found;
  if (!found) {
    DebugLogger::Error("CameraManager: no Animator on '" + name() + "', so no camera view can be selected");
    return;
  }
  Engine::Handle<CameraManager> self(this);
  // The id is kept so OnDestroyed can remove this listener. It stays attached while the component
  // is disabled, unlike the event bus one.
  _stateChangedId = found->stateChanged().Add([self](const std::string& state) {
    if (CameraManager* manager = self.Get()) manager->OnAnimatorStateChanged(state);
  });
  // The animator may have entered its entry state already: start there, without a blend.
  if (!found->currentStateName().empty()) OnAnimatorStateChanged(found->currentStateName());
}

void CameraManager::OnEnabled() { EventBus<ChangeCameraEvent>::AddListener(Listener()); }

void CameraManager::OnDisabled() { EventBus<ChangeCameraEvent>::RemoveListener(Listener()); }

void CameraManager::OnDestroyed() {
  if (Engine::Animator* a = _animator.Get()) a->stateChanged().Remove(_stateChangedId);
}

void CameraManager::ChangeCamera(EventSender, const ChangeCameraEvent& e) {
  // An unknown name is reported by the animator and leaves the view as it is.
  if (Engine::Animator* a = _animator.Get()) a->Play(e.stateName);
}

const std::string& CameraManager::CurrentCameraName() const {
  Engine::Animator* a = _animator.Get();
  return a ? a->currentStateName() : kNoCamera;
}

// The first match wins, null if there is none. The pointer leads into views, so changing that
// vector can invalidate it.
const CameraView* CameraManager::FindView(const std::string& cameraName) const {
  for (const CameraView& view : views) {
    if (view.name == cameraName) return &view;
  }
  return nullptr;
}

const CameraView* CameraManager::CurrentViewData() const {
  return _viewIndex >= 0 && _viewIndex < static_cast<int>(views.size()) ? &views[static_cast<size_t>(_viewIndex)]
                                                                         : nullptr;
}

// The target is worked out anew on each call from the manager's parent, while _from stays fixed
// for the whole blend. Before any view is chosen, _from itself is the answer.
CameraPose CameraManager::TargetPose() const {
  const CameraView* view = CurrentViewData();
  if (!view) return _from;
  return view->Pose(transform().parent());
}

// 0.5 s into a 2 s blend gives 0.25. A zero duration counts as finished, which also avoids
// dividing by zero.
float CameraManager::BlendProgress() const {
  return _blendDuration > 0.0f ? std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f) : 1.0f;
}

CameraPose CameraManager::CurrentView() const { return BlendPoses(_from, TargetPose(), BlendProgress()); }

void CameraManager::OnAnimatorStateChanged(const std::string& stateName) {
  int index = -1;
  for (size_t i = 0; i < views.size(); ++i) {
    if (views[i].name == stateName) index = static_cast<int>(i);
  }
  if (index < 0) {
    DebugLogger::Warning("CameraManager: the camera state '" + stateName + "' has no view on '" + name() +
                         "'; the view stays as it is");
    return;
  }
  // From wherever the camera is now, so a switch during a blend does not jump.
  const bool first = _viewIndex < 0;
  // CurrentView must be read before the index and timers below are overwritten, since it depends
  // on them.
  CameraPose now = first ? views[static_cast<size_t>(index)].Pose(transform().parent()) : CurrentView();
  _from = now;
  _viewIndex = index;
  _blendElapsed = 0.0f;
  // The first view appears at once, and a negative blend time is treated as none.
  _blendDuration = first ? 0.0f : std::max(views[static_cast<size_t>(index)].blendSeconds, 0.0f);
  ApplyToCamera();
}

// The last step may overshoot the duration; BlendProgress clamps it. The pose is still applied
// after the blend ends, so the camera keeps following the view's target.
void CameraManager::OnAfterFrame() {
  if (_blendElapsed < _blendDuration) _blendElapsed += world().time().deltaTime();
  ApplyToCamera();
}

void CameraManager::ApplyToCamera() {
  Engine::Camera* cam = camera.Get();
  if (!cam || _viewIndex < 0) return;
  const CameraPose pose = CurrentView();
  cam->transform().SetPositionAndRotation(pose.position, pose.rotation);
  cam->fieldOfView = pose.fieldOfView;
}

}  // namespace Zephlark::Game
