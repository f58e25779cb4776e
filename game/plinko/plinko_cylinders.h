#pragma once
// A peg of the board: plays its feedbacks (a punch, a click) and flashes whenever a ball hits it.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/color.h"

namespace Engine {
class FeedbackPlayer;
class Renderer;
}  // namespace Engine

namespace Zephlark::Game {

// Lights the first renderer on its object or below it in a glowing flash colour that fades back
// to the renderer's own colour. Runs per frame only while a flash lasts.
class PegFlash final : public Engine::Behaviour {
 public:
  Engine::Color flashColor{1.0f, 1.0f, 1.0f, 0.35f};  // alpha below 1 glows
  float seconds = 0.25f;

  PegFlash() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void Flash();
  bool flashing() const { return _left > 0.0f; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  Engine::Handle<Engine::Renderer> _renderer;
  Engine::Color _rest;
  bool _hasRest = false;
  float _left = 0.0f;
};

class PlinkoCylinders final : public Engine::Behaviour {
 public:
  PlinkoCylinders() { SetFrameMoments(Engine::FrameMoment::None); }

  // Takes the feedback player on its object or below it.
  void OnCreated() override;
  void OnCollisionEntered(const Engine::Collision& collision) override;

 private:
  Engine::Handle<Engine::FeedbackPlayer> _mmfPlayer;
  Engine::Handle<PegFlash> _flash;
};

}  // namespace Zephlark::Game
