#pragma once
// A peg of the board: plays its feedbacks (a punch, a click) whenever a ball hits it.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class FeedbackPlayer;
}  // namespace Engine

namespace Zephlark::Game {

class PlinkoCylinders final : public Engine::Behaviour {
 public:
  PlinkoCylinders() { SetFrameMoments(Engine::FrameMoment::None); }

  // Takes the feedback player on its object or below it.
  void OnCreated() override;
  void OnCollisionEntered(const Engine::Collision& collision) override;

 private:
  Engine::Handle<Engine::FeedbackPlayer> _mmfPlayer;
};

}  // namespace Zephlark::Game
