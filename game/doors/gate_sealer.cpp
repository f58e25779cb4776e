/*
 * Counts hits against a list of seal pieces, sending one piece flying per hit and clearing
 * isSealed once the list is used up. A thrown piece is moved by a jump tween and destroyed when
 * the tween completes.
 */
#include "game/doors/gate_sealer.h"

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "game/doors/upgrade_gate.h"

namespace Zephlark::Game {

void GateSealer::OnCreated() { gateScale = transform().localScale(); }

void GateSealer::OnHit() {
  // With two pieces, hits one and two raise the counter to 2, and the third lands here. An empty
  // list opens on the first hit.
  if (sealObjectCounter >= static_cast<int>(sealObjects.size())) {
    isSealed = false;
    return;
  }
  // A piece already gone (destroyed by the level) still counts as thrown.
  if (Engine::GameObject* piece = sealObjects[static_cast<size_t>(sealObjectCounter)].Get()) ThrowRandomly(*piece);
  ++sealObjectCounter;
}

void GateSealer::ThrowRandomly(Engine::GameObject& piece) {
  const float f = sealObjectThrowForce;
  Engine::Random& random = world().random();
  const float x = random.Range(-f, f);
  const float y = random.Range(f / 2.0f, f);
  const float z = random.Range(-f, -1.0f);
  Engine::TweenOptions options;
  options.ease = Engine::Ease::OutQuad;
  // The piece may be destroyed by something else during the jump, so the callback checks a handle
  // instead of keeping the reference.
  const Engine::Handle<Engine::GameObject> handle(&piece);
  world()
      .Service<Engine::TweenManager>()
      .Jump(piece.transform(), transform().position() + glm::vec3(x, y, z), JumpHeight, 1, JumpDuration, options)
      .OnComplete([handle] {
        if (Engine::GameObject* go = handle.Get()) Engine::Destroy(go);
      });
}

void GateSealer::PunchAnim() {
  punchTween.Kill(true);
  punchTween = world().Service<Engine::TweenManager>().PunchScale(
      transform(), UpgradeGate::PunchFactor * gateScale, UpgradeGate::PunchDuration, UpgradeGate::PunchVibrato,
      UpgradeGate::PunchElasticity);
}

}  // namespace Zephlark::Game
