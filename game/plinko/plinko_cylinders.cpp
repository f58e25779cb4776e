/*
 * Answers a ball's hit on a peg with the peg's feedbacks and a fading colour flash. The collision
 * handler calls Flash, which starts a countdown and enables the component; OnFrame then blends the
 * colour until time runs out and disables it again. OnCreated must run first, since it fills the
 * handles.
 */
#include "game/plinko/plinko_cylinders.h"

#include "engine/core/game_object.h"
#include "engine/standins/feedback_player.h"
#include "engine/standins/material.h"
#include "engine/standins/renderer.h"

namespace Zephlark::Game {

void PegFlash::OnCreated() {
  Engine::Renderer* renderer = GetComponentInChildren<Engine::Renderer>(true);
  _renderer = Engine::Handle<Engine::Renderer>(renderer);
  // Its own material from the start (the other pegs keep theirs when it flashes): made with the
  // board, so a flash during play makes none.
  if (renderer) renderer->material();
  SetEnabled(false);
}

void PegFlash::Flash() {
  Engine::Renderer* renderer = _renderer.Get();
  if (!renderer) return;
  // Read once only: a second hit during the fade would otherwise take the half-faded colour as the
  // rest colour, and the peg would never get its own back.
  if (!_hasRest) {
    _rest = renderer->material().GetColor(Engine::Material::BaseColor);
    _hasRest = true;
  }
  _left = seconds;
  renderer->material().SetColor(Engine::Material::BaseColor, flashColor);
  SetEnabled(true);
}

void PegFlash::OnFrame() {
  Engine::Renderer* renderer = _renderer.Get();
  _left -= world().time().deltaTime();
  if (!renderer || _left <= 0.0f) {
    _left = 0.0f;
    if (renderer) renderer->material().SetColor(Engine::Material::BaseColor, _rest);
    SetEnabled(false);
    return;
  }
  // Falls from 1 to 0: with 0.125 of 0.25 seconds left t is 0.5, so an alpha resting at 1 and
  // flashing at 0.35 shows 0.675.
  const float t = _left / seconds;
  const Engine::Color& a = _rest;
  const Engine::Color& b = flashColor;
  renderer->material().SetColor(Engine::Material::BaseColor,
                                Engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                              a.a + (b.a - a.a) * t));
}

void PlinkoCylinders::OnCreated() {
  _mmfPlayer = Engine::Handle<Engine::FeedbackPlayer>(GetComponentInChildren<Engine::FeedbackPlayer>(true));
  _flash = Engine::Handle<PegFlash>(GetComponent<PegFlash>());
}

void PlinkoCylinders::OnCollisionEntered(const Engine::Collision&) {
  if (Engine::FeedbackPlayer* player = _mmfPlayer.Get()) player->PlayFeedbacks();
  if (PegFlash* flash = _flash.Get()) flash->Flash();
}

}  // namespace Zephlark::Game
