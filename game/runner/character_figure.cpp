#include "game/runner/character_figure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Game {

namespace {

// Eases `value` towards `target` at `rate` per second.
float Approach(float value, float target, float rate, float dt) {
  return value + (target - value) * std::clamp(rate * dt, 0.0f, 1.0f);
}

void Turn(Engine::Transform* pivot, glm::vec3 degrees) {
  if (pivot) pivot->SetLocalEulerAngles(degrees);
}

}  // namespace

void CharacterFigure::OnCreated() { _last = transform().position(); }

void CharacterFigure::OnFrame() {
  const float dt = world().time().deltaTime();
  if (dt <= 0.0f) return;
  const glm::vec3 position = transform().position();
  const glm::vec3 velocity = (position - _last) / dt;
  _last = position;
  _time += dt;

  const float forward = velocity.z;
  const bool running = forward > 0.5f;
  _hasRun = _hasRun || running;
  _run = Approach(_run, running ? 1.0f : 0.0f, 8.0f, dt);
  if (running) _phase += forward * strideRadiansPerMetre * dt;
  _still = running ? 0.0f : _still + dt;
  _cheer = Approach(_cheer, _hasRun && _still > cheerAfterSeconds ? 1.0f : 0.0f, 6.0f, dt);
  if (forward < -knockBackSpeed) _squash = 1.0f;
  _squash = std::max(0.0f, _squash - dt / squashSeconds);
  _lean = Approach(_lean, std::clamp(-velocity.x * leanDegreesPerSpeed, -maxLeanDegrees, maxLeanDegrees), 10.0f, dt);

  const float swing = std::sin(_phase) * swingDegrees * _run * (1.0f - _cheer);
  const float wave = std::sin(_time * 9.0f) * 14.0f * _cheer;
  Turn(leftLeg, {swing, 0.0f, 0.0f});
  Turn(rightLeg, {-swing, 0.0f, 0.0f});
  // Arms swing against the legs; cheering lifts them over the head and waves them.
  Turn(leftArm, {-swing * 0.8f, 0.0f, -(155.0f * _cheer + wave)});
  Turn(rightArm, {swing * 0.8f, 0.0f, 155.0f * _cheer + wave});

  // A bob at every step (a hop when cheering), a forward lean while running, the sideways lean,
  // and a squash that springs back: wide and low, then whole again.
  const float bob = std::abs(std::sin(_phase)) * 0.06f * _run + std::abs(std::sin(_time * 6.0f)) * 0.12f * _cheer;
  transform().SetLocalPosition({0.0f, bob, 0.0f});
  transform().SetLocalEulerAngles({8.0f * _run * (1.0f - _cheer), 0.0f, _lean});
  const float s = _squash * _squash;
  transform().SetLocalScale({1.0f + 0.3f * s, 1.0f - 0.35f * s, 1.0f + 0.3f * s});
}

}  // namespace Zephlark::Game
