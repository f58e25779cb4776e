/*
 * Looks up a feedback player once at creation and plays it whenever a collision begins; with no
 * player the hit passes silently.
 */
#include "game/plinko/plinko_cylinders.h"

#include "engine/core/game_object.h"
#include "engine/standins/feedback_player.h"

namespace Zephlark::Game {

void PlinkoCylinders::OnCreated() {
  _mmfPlayer = Engine::Handle<Engine::FeedbackPlayer>(GetComponentInChildren<Engine::FeedbackPlayer>(true));
}

void PlinkoCylinders::OnCollisionEntered(const Engine::Collision&) {
  if (Engine::FeedbackPlayer* player = _mmfPlayer.Get()) player->PlayFeedbacks();
}

}  // namespace Zephlark::Game
