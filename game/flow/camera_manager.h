#pragma once
// Turns the camera names the level states announce (ChangeCameraEvent) into the active view:
// it plays the animator state of that name on the animator of its own object, and the rig
// follows the animator. Each animator state has a view (position, rotation, field of view); on a
// state change the manager blends from where the camera is to the new view over the view's
// blend time. The renderer reads CurrentView() and BlendProgress(); a camera set on the manager
// is moved to the current view after every frame.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/scene/camera.h"
#include "engine/standins/animator.h"
#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"
#include "game/flow/camera_view.h"

namespace Zephlark::Game {

class CameraManager : public Engine::Behaviour {
 public:
  CameraManager() { SetFrameMoments(Engine::FrameMoment::AfterFrame); }

  // One view per camera name (editor content).
  std::vector<CameraView> views;
  // The camera that shows the views (optional).
  Engine::Handle<Engine::Camera> camera;

  // Handler of ChangeCameraEvent: plays the animator state named by the event.
  void ChangeCamera(Orlimo::EventSender sender, const Orlimo::ChangeCameraEvent& e);

  // The animator state the rig is in (empty before any).
  const std::string& CurrentCameraName() const;
  // The view of that state, or nullptr when the state has no view.
  const CameraView* CurrentViewData() const;
  const CameraView* FindView(const std::string& cameraName) const;
  // The pose to draw with now: on the way from the previous view to the current one.
  CameraPose CurrentView() const;
  // 0 when a switch begins, 1 once the current view is reached (and for a cut).
  float BlendProgress() const;

  Engine::Animator* animator() const { return _animator.Get(); }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  void OnAnimatorStateChanged(const std::string& stateName);
  CameraPose TargetPose() const;
  void ApplyToCamera();
  Orlimo::EventListener<Orlimo::ChangeCameraEvent> Listener() {
    return Orlimo::EventListener<Orlimo::ChangeCameraEvent>::Of<&CameraManager::ChangeCamera>(this);
  }

  Engine::Handle<Engine::Animator> _animator;
  int _stateChangedId = 0;
  int _viewIndex = -1;
  CameraPose _from;
  float _blendElapsed = 0.0f;
  float _blendDuration = 0.0f;
};

}  // namespace Zephlark::Game
