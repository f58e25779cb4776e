#include "framework/input/single_pointer_input_handler.h"

namespace Zephlark::Orlimo {

void SinglePointerInputHandler::OnPointerDown(const Engine::PointerEventData& eventData) {
  if (Input()) return;  // a second finger during a gesture is ignored entirely
  _pointerId = eventData.pointerId;
  OnSinglePointerDown(eventData);
}

void SinglePointerInputHandler::OnDrag(const Engine::PointerEventData& eventData) {
  if (!Input() || eventData.pointerId != _pointerId) return;
  OnSinglePointerDrag(eventData);
}

void SinglePointerInputHandler::OnPointerUp(const Engine::PointerEventData& eventData) {
  if (!Input() || eventData.pointerId != _pointerId) return;
  // Stop following before the listeners run, so one that asks sees the gesture as over.
  _pointerId = NullPointerID;
  OnSinglePointerUp(eventData);
}

void SinglePointerInputHandler::OnDisabled() {
  if (!Input()) return;
  // The real release will not reach a disabled element (and is ignored if it comes after a
  // re-enable), so the gesture is closed here.
  OnPointerUp(Engine::PointerEventData(_pointerId));
}

}  // namespace Zephlark::Orlimo
