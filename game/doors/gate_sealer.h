#pragma once
// The seal of an upgrade gate: each hit throws one seal piece off in a random arc, and the hit
// after the last piece breaks the seal. A gate with N pieces opens on its (N + 1)-th hit.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "game/runner/props/i_interactable.h"

namespace Zephlark::Game {

class GateSealer final : public Engine::Behaviour, public IInteractable {
 public:
  static constexpr float JumpHeight = 5.0f;
  static constexpr float JumpDuration = 2.0f;  // seconds, eased OutQuad; the piece goes after

  std::vector<Engine::Handle<Engine::GameObject>> sealObjects;  // the seal pieces
  float sealObjectThrowForce = 5.0f;
  int sealObjectCounter = 0;  // pieces thrown so far
  bool isSealed = true;       // read by the gate; once false, never true again
  Engine::Tween punchTween;
  glm::vec3 gateScale{1.0f};  // local scale when created

  GateSealer() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnCreated() override;
  // Touching the seal does nothing.
  void OnInteract() override {}
  // Throws the next piece, or breaks the seal when every piece is gone.
  void OnHit();
  // Jumps the piece to a random point around the sealer (x in -F..F, y in F/2..F, z in -F..-1 with
  // F = sealObjectThrowForce), then removes it.
  void ThrowRandomly(Engine::GameObject& piece);
  // Like the gate's punch; nothing calls it.
  void PunchAnim();
};

}  // namespace Zephlark::Game
