/*
 * Carries a door from hits to passing. Hits raise the raw initialValue and report the rounded
 * shown value to listeners, while passing gives the shooter the raw one. Both paths share
 * _punchTween and end the running punch before starting another, so two do not drive the scale
 * together.
 */
#include "game/doors/door.h"

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/standins/audio_source.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/orlimo_exception.h"
#include "framework/utility/utils.h"
#include "game/doors/door_data.h"
#include "game/shooting/player_shooter_controller.h"

namespace Zephlark::Game {

// Computed on request and not stored, so rounding does not build up over hits: 1.25 with
// multiplier 2 is 2.5 and shows 2.
float Door::GetShownValue() const {
  if (!doorData) return 0.0f;
  return static_cast<float>(Orlimo::Utils::RoundHalfToEven(initialValue * doorData->multiplier));
}

void Door::OnCreated() {
  if (!doorData) {
    throw Orlimo::OrlimoCommonException("Door \"" + name() +
                                        "\" has no doorData: give every door template one of the door kinds.");
  }
}

void Door::OnHit(int /*damage*/) {
  if (Engine::AudioSource* audio = GetComponent<Engine::AudioSource>()) audio->Play();
  _punchTween.Kill(true);
  _punchTween = world().Service<Engine::TweenManager>().PunchScale(transform(), glm::vec3(PunchSize), HitPunchDuration,
                                                                   PunchVibrato, PunchElasticity);
  if (!doorData) return;  // reported when the door was created
  initialValue += doorData->additionToGates * increaseRateOnHit;
  // The value has already grown, but _isHitEver is set afterwards, so a listener to the first hit
  // still reads isHitEver() as false.
  OnDamage.Invoke(GetShownValue());
  _isHitEver = true;
}

void Door::PassThrough(PlayerShooterController& shooter) {
  OnCollideWithPlayer.Invoke();
  if (doorData) doorData->GiveUpgrade(shooter, initialValue);
  _punchTween.Kill(true);
  Engine::TweenOptions options;
  options.ease = Engine::Ease::OutQuad;
  // A handle, not a pointer, because the object may be destroyed before the punch completes.
  const Engine::Handle<Engine::GameObject> self(&gameObject());
  _punchTween = world()
                    .Service<Engine::TweenManager>()
                    .PunchScale(transform(), glm::vec3(PunchSize), PassPunchDuration, PunchVibrato, PunchElasticity,
                                options)
                    .OnComplete([self] {
                      if (Engine::GameObject* go = self.Get()) Engine::Destroy(go);
                    });
  if (Engine::Collider* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
}

void Door::OnTriggerEntered(Engine::Collider& other) {
  if (auto* shooter = other.gameObject().GetComponent<PlayerShooterController>()) PassThrough(*shooter);
}

}  // namespace Zephlark::Game
