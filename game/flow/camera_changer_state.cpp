/*
 * Announces the camera name on entry; a derived state overriding OnEnter must call this one to
 * switch views.
 */
#include "game/flow/camera_changer_state.h"

#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

void CameraChangerState::OnEnter() {
  Orlimo::EventBus<Orlimo::ChangeCameraEvent>::Emit(this, Orlimo::ChangeCameraEvent(cameraName));
}

}  // namespace Zephlark::Game
