#pragma once
// An upgrade door across the track. Every ball its holes swallow is a hit: the door punches,
// plays its sound and its internal value grows by its kind's additionToGates. When the character
// (its shooter) walks through, the door gives its kind's upgrade with the internal value, punches
// once more and removes itself; its collider goes off at once, so it gives only once.

#include "engine/core/component.h"
#include "engine/standins/callback_list.h"
#include "engine/tween/tween.h"

namespace Zephlark::Game {

class DoorData;
class PlayerShooterController;

class Door final : public Engine::Behaviour {
 public:
  static constexpr float HitPunchDuration = 0.1f;
  static constexpr float PassPunchDuration = 0.15f;
  static constexpr float PunchSize = 0.2f;
  static constexpr int PunchVibrato = 7;
  static constexpr float PunchElasticity = 0.4f;

  // The door's kind and parameters (picked with DoorAttribute in the editor); every door has one.
  DoorData* doorData = nullptr;
  // The internal value: grows with hits, given to the shooter on passing.
  float initialValue = 0.0f;
  // Raised after every hit with the new shown value.
  Engine::CallbackList<float> OnDamage;
  // Raised when the character passes through.
  Engine::CallbackList<> OnCollideWithPlayer;
  // Factor on additionToGates per hit; never changed.
  float increaseRateOnHit = 1.0f;

  Door() { SetFrameMoments(Engine::FrameMoment::None); }

  // initialValue x multiplier, rounded to the nearest integer with halves to even; 0 without data.
  float GetShownValue() const;
  // One hit from a hole of the door. The hole's value (1, 3 or 5) does not change the increase.
  void OnHit(int damage);
  // The character's shooter passed through: see the class comment.
  void PassThrough(PlayerShooterController& shooter);

  void OnCreated() override;
  void OnTriggerEntered(Engine::Collider& other) override;

  bool isHitEver() const { return _isHitEver; }
  const Engine::Tween& punchTween() const { return _punchTween; }

 private:
  Engine::Tween _punchTween;
  bool _isHitEver = false;
};

}  // namespace Zephlark::Game
