/*
 * Pays out a ball that enters the trigger through the plinko manager, then hands it to the pool.
 */
#include "game/plinko/plinko_ball_destroyer.h"

#include "engine/core/world.h"
#include "framework/utility/behaviour_utility.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_ball_pool.h"
#include "game/plinko/plinko_manager.h"

namespace Zephlark::Game {

void PlinkoBallDestroyer::OnTriggerEntered(Engine::Collider& other) {
  PlinkoBall* ball = nullptr;
  if (!Orlimo::BehaviourUtility::GenericTryGetFromCollider(other, ball)) return;
  if (ball->IsCaught() || ball->gameObject().IsDestroyQueued()) return;
  // The pool deactivates a ball only at the frame's end, so until then this mark stops a second
  // payout.
  ball->MarkCaught();
  if (PlinkoManager* manager = PlinkoManager::Instance()) {
    // A val of 10 pays 1.
    manager->CollectBall(static_cast<float>(ball->val) * Multiplier, ball->transform().position());
  }
  world().Service<PlinkoBallPool>().Give(*ball);  // destroyed when it is none of the pool's
}

}  // namespace Zephlark::Game
