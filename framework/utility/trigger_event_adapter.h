#pragma once
// Forwards the trigger contacts of its object to callback lists wired on the scene object (a
// pickup zone that starts a sound, a gate that opens a door), each given the other collider.

#include "engine/core/component.h"
#include "engine/standins/callback_list.h"

namespace Zephlark::Orlimo {

class TriggerEventAdapter : public Engine::Behaviour {
 public:
  TriggerEventAdapter() { SetFrameMoments(Engine::FrameMoment::None); }

  Engine::CallbackList<Engine::Collider&> onTriggerEnter;
  Engine::CallbackList<Engine::Collider&> onTriggerStay;
  Engine::CallbackList<Engine::Collider&> onTriggerExit;

  void OnTriggerEntered(Engine::Collider& other) override { onTriggerEnter.Invoke(other); }
  void OnTriggerStayed(Engine::Collider& other) override { onTriggerStay.Invoke(other); }
  void OnTriggerExited(Engine::Collider& other) override { onTriggerExit.Invoke(other); }
};

}  // namespace Zephlark::Orlimo
