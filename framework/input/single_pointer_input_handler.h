#pragma once
// Follows exactly one pointer at a time on its own screen element and ignores every other finger.
// It goes on a UI element with a raycast-target graphic (for the runner, a transparent image
// stretched over the play area), so the UI's event system hands it the press, drag and release
// of the pointers that land on it; buttons lying over the element take their pointers first.
//
// A finger pressed while another is followed is ignored for its whole life, also after the first
// one is lifted. The engine's drag threshold applies: drags are reported once the pointer has
// moved a few pixels from its press (the release always reports, so no travel is lost).

#include <limits>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handlers.h"

namespace Zephlark::Orlimo {

class SinglePointerInputHandler : public Engine::Behaviour,
                                  public Engine::IPointerDownHandler,
                                  public Engine::IDragHandler,
                                  public Engine::IPointerUpHandler {
 public:
  // No pointer is followed.
  static constexpr int NullPointerID = std::numeric_limits<int>::min();

  SinglePointerInputHandler() { SetFrameMoments(Engine::FrameMoment::None); }

  // True while a pointer is followed.
  bool Input() const { return _pointerId != NullPointerID; }

  // The event system's notifications. Down follows the pointer when none is followed; drag and up
  // are passed on only for the followed pointer, and up stops following it first.
  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnDrag(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override;

 protected:
  virtual void OnSinglePointerDown(const Engine::PointerEventData& eventData) = 0;
  virtual void OnSinglePointerDrag(const Engine::PointerEventData& eventData) = 0;
  virtual void OnSinglePointerUp(const Engine::PointerEventData& eventData) = 0;

  // Disabled while following a pointer: the gesture is ended with a release that carries only the
  // followed id (positions zero). A derived class that overrides this calls it.
  void OnDisabled() override;

 private:
  int _pointerId = NullPointerID;
};

}  // namespace Zephlark::Orlimo
