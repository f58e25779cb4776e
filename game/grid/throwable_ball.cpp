/*
 * Takes a ball from the queue, through rolling in front of the character and being thrown, to its
 * shrink and its removal or return to a pool. Each frame grows the ball, places it and hands its
 * size to the grid modifier, while each physics step adds up the distance and, for a thrown ball,
 * probes the ground. The modifier reports the layers it broke, and these go on to the fraction
 * manager and the debris colour. The ball state, the unbreakable-ground flag and the hole flag
 * decide which steps run. A pooled ball needs ResetForReuse before its next use, or its distance
 * and removal flag carry over.
 */
#include "game/grid/throwable_ball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/particle_system.h"
#include "engine/standins/text_label_3d.h"
#include "engine/tween/tween_manager.h"
#include "game/grid/ball_fraction_manager.h"
#include "game/grid/grid_modifier.h"
#include "game/grid/grid_settings.h"
#include "game/grid/i_grid_modify_blocker.h"
#include "game/runner/tween_animation.h"

namespace Zephlark::Game {
namespace {

// Straight down, tilted towards +z, the way the ball is thrown. Sine and cosine of one angle give
// a vector of length 1, so the ray length passed with it is in world units.
const glm::vec3 GroundRayDirection(0.0f, -std::cos(glm::radians(ThrowableBall::GroundRayTiltDegrees)),
                                   std::sin(glm::radians(ThrowableBall::GroundRayTiltDegrees)));

}  // namespace

ThrowableBall::ThrowableBall() {
  SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::PhysicsStep | Engine::FrameMoment::Frame);
}

float ThrowableBall::GetStartScale() const { return GridSettings::Instance().nodeSize * 3.0f; }

// The size counts cells on either side of a middle one. Size 1 spans 3 cells, the same as
// GetStartScale; with a node of 0.2, size 2 gives 5 * 0.2 = 1.0.
float ThrowableBall::GetCurrentScale() const {
  return (2.0f * _currentSize + 1.0f) * GridSettings::Instance().nodeSize;
}

// Levels below 3 are their own power; from 3 on the power grows with the logarithm. Level 3 gives
// 2.37 and so 2, level 6 gives 3.04 and so 3, level 100 gives 5.75 and so 5. The inner max keeps
// the clamp's bounds in order when maxDepth is negative, and levels below zero give 0.
int ThrowableBall::BallPowerFor(int level, int maxDepth) {
  float x = static_cast<float>(level);
  if (level >= 3) x = std::log10(static_cast<float>(level)) * 2.22f + 1.31f;
  return std::clamp(static_cast<int>(std::floor(x)), 0, std::max(maxDepth, 0));
}

int ThrowableBall::BallPower() const { return BallPowerFor(level, GridSettings::Instance().maxDepth); }

GridModifier* ThrowableBall::gridModifier() const { return _gridModifier.Get(); }

// Changes only the level and its label. The modifier's power is worked out in InitializeOnMove, so
// set the level before the ball is taken.
void ThrowableBall::SetLevel(int newLevel) {
  level = newLevel;
  if (Engine::TextLabel3D* label = powerText.Get()) label->text = std::to_string(newLevel);
}

void ThrowableBall::InitializeOnMove(float maxDistance, int /*power*/) {
  _ballState = BallState::InPlayer;
  EnsureCarriedParts();
  StopJumpTween();
  OpenParticles();
  _maxDistance = maxDistance;
  ForgetGridModifier();
  if (GridModifier* modifier = GetComponent<GridModifier>()) {
    // From here on the frame and physics steps drive the modifier; a ball without one keeps an
    // empty handle and skips those parts.
    _gridModifier = modifier;
    ListenToGridModifier(*modifier);
    // The power always follows from the level, whatever the shooter asked for.
    modifier->power = BallPower();
  }
  if (Engine::AudioSource* roll = rollSource.Get()) roll->Play();
}

void ThrowableBall::Throw() {
  _ballState = BallState::Thrown;
  EnsureCarriedParts();  // a ball thrown without being taken still shows its fractions
  // Replaces the whole velocity, so no sideways or vertical motion from before the throw is left.
  if (Engine::Rigidbody* rb = _rb.Get()) rb->SetVelocity(glm::vec3(0.0f, 0.0f, speed));
  if (Engine::AudioSource* roll = rollSource.Get()) roll->Stop();
  if (Engine::AudioSource* sound = throwSource.Get()) sound->Play();
  if (Engine::TextLabel3D* label = powerText.Get()) label->SetEnabled(false);
}

// Entering InPlayer this way shows the parts and ends the bobbing, but sets no maximum distance,
// takes no grid modifier and starts no rolling sound; InitializeOnMove does those.
void ThrowableBall::ChangeState(BallState state) {
  _ballState = state;
  if (state == BallState::InPlayer) {
    EnsureCarriedParts();
    StopJumpTween();
    OpenParticles();
  }
}

// Sets the flag from outside, for a ball still in front of the character. Once the ball is thrown,
// its own ground probe overwrites the flag on each physics step.
void ThrowableBall::ChangeOnGroundStatus(bool isOnUnbreakableGround) {
  if (_isOnUnbreakableGround != isOnUnbreakableGround) _isOnUnbreakableGround = isOnUnbreakableGround;
}

// The index is the depth and the value the number of cubes broken there. For {4, 2, 0} the search
// from the back skips depth 2 and takes the colour of depth 1. If all counts are zero, the debris
// keeps its last colour.
void ThrowableBall::SendBrokenPartsToTheFractionManager(std::span<const int> brokenDepths) {
  if (BallFractionManager* fractions = fractionManager.Get()) fractions->AddFractions(brokenDepths);
  // The debris flies in the colour of the deepest layer the ball broke this frame.
  Engine::ParticleSystem* debris = cubeParticle.Get();
  const GridSettings* settings = GridSettings::TryGetInstance();
  if (!debris || !settings) return;
  for (int depth = static_cast<int>(brokenDepths.size()) - 1; depth >= 0; --depth) {
    if (brokenDepths[static_cast<size_t>(depth)] <= 0) continue;
    debris->startColor = settings->DepthColor(depth);
    return;
  }
}

// The jump ends at the sphere's local origin, the same spot StopJumpTween puts it back on, so
// starting and stopping leave no offset from the ball.
void ThrowableBall::StartJumpTween() {
  Engine::Transform* sphere = sphereTweenParent.Get();
  if (!sphere) return;
  Engine::TweenOptions options;
  options.ease = Engine::Ease::InBounce;
  options.loops = -1;
  options.loopType = Engine::LoopType::Restart;
  _jumpTween =
      world().Service<Engine::TweenManager>().LocalJump(*sphere, glm::vec3(0.0f), 2.0f, 1, 1.3f, std::move(options));
}

// Also fine for a ball that never bobbed: the sphere goes to its local origin and the inactive
// handle is just cleared.
void ThrowableBall::StopJumpTween() {
  if (Engine::Transform* sphere = sphereTweenParent.Get()) sphere->SetLocalPosition(glm::vec3(0.0f));
  if (_jumpTween.IsActive()) _jumpTween.Kill(true);
  _jumpTween = {};
}

void ThrowableBall::OpenParticles() {
  if (Engine::ParticleSystem* cube = cubeParticle.Get()) cube->gameObject().SetActive(true);
  if (Engine::ParticleSystem* smoke = smokeParticle.Get()) smoke->gameObject().SetActive(true);
}

void ThrowableBall::PlayDisappearAnimation() {
  if (Engine::Rigidbody* rb = _rb.Get()) rb->SetVelocity(glm::vec3(0.0f));
  // This state stops the per-frame growth, which would otherwise write the scale against the
  // shrink tween.
  _ballState = BallState::OnDestroyWait;
  // The removal time of the first call stands; later calls only restart the shrink.
  if (!_removalScheduled) {
    _removalScheduled = true;
    // A pooled ball is only switched off, after which IsParked turns true; any other ball is
    // destroyed after the same delay.
    if (returnsToPool) {
      world().DeactivateLater(gameObject(), disappearTime);
    } else {
      world().Destroy(&gameObject(), disappearTime);
    }
  }
  if (Engine::Transform* sphere = sphereTweenParent.Get()) {
    if (auto* animation = sphere->GetComponent<TweenAnimation>()) animation->Kill();
  }
  // One shrink at a time: a restart takes over from the current scale.
  if (_disappearTween.IsActive()) _disappearTween.Kill();
  Engine::TweenOptions options;
  options.ease = Engine::Ease::Linear;
  _disappearTween =
      world().Service<Engine::TweenManager>().Scale(transform(), glm::vec3(0.0f), disappearTime, std::move(options));
}

// Gives the ball's transform over to the hole. The flag keeps the frame update from writing scale
// and position, and lets HasSunk watch for the end of the hole's tweens. ResetForReuse restores
// the collider, body and modifier.
void ThrowableBall::OnMovedToHole() {
  _isMovingToHole = true;
  if (Engine::SphereCollider* collider = _collider.Get()) collider->SetEnabled(false);
  if (Engine::Rigidbody* rb = _rb.Get()) rb->isKinematic = true;
  if (GridModifier* modifier = _gridModifier.Get()) modifier->canModify = false;
}

void ThrowableBall::OnCreated() {
  _rb = GetComponent<Engine::Rigidbody>();
  _collider = GetComponent<Engine::SphereCollider>();
  // The as-built values must be read here, before play changes them, since ResetForReuse puts them
  // back.
  if (const Engine::Rigidbody* rb = _rb.Get()) _bodyKinematicAsBuilt = rb->isKinematic;
  // The grinder lets this ball's plinko balls loose from under its ball parent: room for them all.
  if (Engine::Transform* holder = ballParent.Get()) {
    // The max matters before the cast: a negative count turned into size_t would ask for an
    // enormous reserve.
    holder->ReserveChildren(holder->childCount() + static_cast<size_t>(std::max(plinkoBallCount, 0)));
  }
  if (GridModifier* modifier = GetComponent<GridModifier>()) {
    _modifierSizeAsBuilt = modifier->size;
    _modifierPowerAsBuilt = modifier->power;
    _modifierCanModifyAsBuilt = modifier->canModify;
    // Once for the ball's life, so taking the ball again adds nothing to the modifier's list.
    ListenToGridModifier(*modifier);
  }
}

void ThrowableBall::ListenToGridModifier(GridModifier& modifier) {
  // A listener id of 0 means none is registered. The call from InitializeOnMove therefore returns
  // here when OnCreated has already subscribed to the same modifier; a different modifier first
  // loses the old subscription.
  if (_listenedModifier.Get() == &modifier && _gridModifiedListener != 0) return;
  StopListeningToGridModifier();
  _listenedModifier = Engine::Handle<GridModifier>(&modifier);
  // The subscription outlasts each use of the ball, so the handle check decides whether a report
  // counts: after ForgetGridModifier reports are dropped until InitializeOnMove sets the handle
  // again.
  _gridModifiedListener = modifier.OnGridModified.Add([this](std::span<const int> depths) {
    if (_gridModifier.IsAlive()) SendBrokenPartsToTheFractionManager(depths);
  });
}

void ThrowableBall::StopListeningToGridModifier() {
  // If the modifier is already gone there is nothing to remove from, and only the two fields are
  // cleared.
  if (GridModifier* modifier = _listenedModifier.Get(); modifier && _gridModifiedListener != 0) {
    modifier->OnGridModified.Remove(_gridModifiedListener);
  }
  _gridModifiedListener = 0;
  _listenedModifier = {};
}

// A ball switched off by PutAway alone does not count, because no removal was scheduled for it.
bool ThrowableBall::IsParked() const { return returnsToPool && _removalScheduled && !gameObject().activeSelf(); }

// A ball without running tweens counts as sunk, so the hole's tweens must have started before this
// is asked after OnMovedToHole. Without a tween manager the answer is false.
bool ThrowableBall::HasSunk() const {
  if (!returnsToPool || !_isMovingToHole || _removalScheduled || !gameObject().activeSelf()) return false;
  // The hole's pull and sink are tweens of the ball's transform; once they are over the ball lies
  // out of sight below the hole and nothing of the level refers to it.
  const auto* tweens = world().FindService<Engine::TweenManager>();
  return tweens && !tweens->IsTweening(transform());
}

void ThrowableBall::PutAway() {
  // Tweens go first, so none keeps moving a ball that has been switched off. The state flags stay
  // as they are until ResetForReuse.
  if (auto* tweens = world().FindService<Engine::TweenManager>()) tweens->Kill(transform(), false);
  _disappearTween = {};
  gameObject().SetActive(false);
}

// Brings back the state of a newly built, queued ball, stopping the tweens first so they cannot
// write over it. The ball's position, scale, level and active flag are not touched; after a shrink
// the scale is still small, so whoever reuses the ball must set it.
void ThrowableBall::ResetForReuse() {
  auto& tweens = world().Service<Engine::TweenManager>();
  // The shooter's fetch, the shrink and a hole's pull and sink are tweens of the ball's transform.
  tweens.Kill(transform(), false);
  _disappearTween = {};
  StopJumpTween();
  if (Engine::Transform* sphere = sphereTweenParent.Get()) {
    if (auto* animation = sphere->GetComponent<TweenAnimation>()) animation->Kill();
  }
  // Drops only the handle; the subscription made in OnCreated stays for the next use.
  ForgetGridModifier();
  if (GridModifier* modifier = GetComponent<GridModifier>()) {
    modifier->size = _modifierSizeAsBuilt;
    modifier->power = _modifierPowerAsBuilt;
    modifier->canModify = _modifierCanModifyAsBuilt;
  }
  _ballState = BallState::InQueue;
  _hit = Engine::RaycastHit{};
  _ray = Engine::Ray{};
  // Holds only until InitializeOnMove passes the real limit.
  _maxDistance = 100.0f;
  _distanceTravelled = 0.0f;
  _isOnUnbreakableGround = false;
  _isMovingToHole = false;
  _removalScheduled = false;
  _plinkoBallsReleased = 0;
  _currentSize = StartSize;
  SetEnabled(true);  // a hole switched it off
  if (Engine::SphereCollider* collider = _collider.Get()) collider->SetEnabled(true);
  if (Engine::Rigidbody* rb = _rb.Get()) {
    rb->isKinematic = _bodyKinematicAsBuilt;
    rb->ResetMotion();  // the shrink's last stop may still wait for a step
  }
  if (Engine::TextLabel3D* label = powerText.Get()) label->SetEnabled(true);
  if (Engine::ParticleSystem* cube = cubeParticle.Get()) cube->gameObject().SetActive(false);
  if (Engine::ParticleSystem* smoke = smokeParticle.Get()) smoke->gameObject().SetActive(false);
  if (Engine::AudioSource* roll = rollSource.Get()) roll->Stop();
  if (Engine::AudioSource* sound = throwSource.Get()) sound->Stop();
  if (BallFractionManager* fractions = fractionManager.Get()) fractions->ResetFractions();
}

int ThrowableBall::PlinkoBallsLeft() const { return std::max(plinkoBallCount - _plinkoBallsReleased, 0); }

// Hands out no more than are left: with 10 in all and 8 released, asking for 5 gives 2 and the
// next call gives 0. A negative count gives 0 as well.
int ThrowableBall::TakePlinkoBalls(int count) {
  const int given = std::clamp(count, 0, PlinkoBallsLeft());
  _plinkoBallsReleased += given;
  return given;
}

void ThrowableBall::EnsureCarriedParts() {
  if (BallFractionManager* fractions = fractionManager.Get()) fractions->EnsureShells();
}

void ThrowableBall::OnFirstFrame() {
  // A ball taken or thrown before its first frame (a tester's ball) does not start to bob.
  if (_ballState == BallState::InQueue) StartJumpTween();
}

void ThrowableBall::OnFrame() {
  // Set anew each frame, so the number stays upright however the ball is turned.
  if (Engine::TextLabel3D* label = powerText.Get()) label->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  UpdateScaleWhenBallIsNotInQueueRelatedToSizeOfABall();
}

void ThrowableBall::UpdateScaleWhenBallIsNotInQueueRelatedToSizeOfABall() {
  // In these cases something else owns the transform: the bobbing or the shooter's fetch, the
  // shrink, or the hole.
  if (_ballState == BallState::InQueue || _ballState == BallState::OnDestroyWait || _isMovingToHole) return;
  const GridSettings& settings = GridSettings::Instance();
  Engine::Transform& t = transform();
  if (!_isOnUnbreakableGround) {
    // The size grows in fractions while the modifier gets whole cells. At 2.7 the modifier works
    // with 2, but the ball is drawn 2 * 2.7 + 1 = 6.4 cells wide.
    _currentSize = std::clamp(_currentSize + world().time().deltaTime() * SizeIncreaseRate, StartSize, MaxSize);
    if (GridModifier* modifier = _gridModifier.Get()) modifier->size = static_cast<int>(std::floor(_currentSize));
    t.SetLocalScale(glm::vec3(GetCurrentScale()));
  }
  glm::vec3 position = t.position();
  const float s = t.localScale().y;
  Engine::Transform* parent = t.parent();
  // On unbreakable ground the ball rests on the hit point, and a thrown ball keeps its x and z
  // from physics. Elsewhere it sinks by its power: scale 0.6, power 2 and a node of 0.2 put the
  // centre at 0.3 - 0.4 = -0.1 and the bottom at -0.4.
  if (_isOnUnbreakableGround) {
    position.y = s / 2.0f + _hit.point.y;
    if (_ballState != BallState::InPlayer) {
      t.SetPosition(position);
      return;
    }
    if (parent) position.x = parent->position().x;
  } else {
    // The bottom of the ball sits one cell deeper per point of power.
    position.y = s / 2.0f - settings.nodeSize * static_cast<float>(BallPower());
  }
  // With a node of 0.2, growing from 0.6 to 1.0 moves the centre forward by 0.2, exactly the gain
  // in radius, so the back stays 0.3 behind the parent.
  if (_ballState == BallState::InPlayer && parent) {
    // The growing ball keeps its back on the same point in front of the character.
    position.z = parent->position().z + GetCurrentScale() / 2.0f - GetStartScale() / 2.0f;
  }
  t.SetPosition(position);
}

// The distance is counted first, so it goes by the ground flag left from before this step's probe.
void ThrowableBall::OnPhysicsStep() {
  CalculateTravelDistance();
  CheckWhetherBallHitsUnbreakableGround();
}

void ThrowableBall::CalculateTravelDistance() {
  glm::vec3 velocity(0.0f);
  if (Engine::Rigidbody* rb = _rb.Get()) {
    velocity = rb->velocity();
    // Written only when it changes anything, so a resting body is not woken every step.
    if (velocity.x != 0.0f) {
      velocity.x = 0.0f;
      rb->SetVelocity(velocity);
    }
  }
  // At speed 10 and a step of 0.02 this adds 0.2. Crossing unbreakable ground costs no range, and
  // a ball without a body adds nothing.
  if (!_isOnUnbreakableGround) _distanceTravelled += std::fabs(velocity.z * world().time().fixedDeltaTime());
  // The total stays past the limit, so later steps call this again; the removal flag keeps the
  // first removal time.
  if (_distanceTravelled >= _maxDistance) PlayDisappearAnimation();
}

void ThrowableBall::CheckWhetherBallHitsUnbreakableGround() {
  if (_ballState == BallState::Thrown) {
    const Engine::Transform& t = transform();
    // From the centre to the surface and 0.1 beyond: a ball of scale 1.0 probes 0.6.
    const float length = t.localScale().y / 2.0f + 0.1f;
    _ray = Engine::Ray(t.position(), GroundRayDirection);
    auto hit = world().Service<Engine::PhysicsWorld>().Raycast(_ray.origin, _ray.direction, length, unbreakableGroundMask);
    _hit = hit ? *hit : Engine::RaycastHit{};
    if (_isOnUnbreakableGround != hit.has_value()) _isOnUnbreakableGround = hit.has_value();
  } else if (_ballState == BallState::InQueue && !_isMovingToHole) {
    // A waiting queued ball leaves the modifier alone. The other states go on and judge the last
    // stored hit, which only a thrown ball renews.
    return;
  }
  GridModifier* modifier = _gridModifier.Get();
  if (!modifier) return;
  const Engine::Transform* hitTransform = _hit.transform.Get();
  // Hitting nothing, or ground without a blocker, allows digging; only an object carrying the
  // blocker stops it.
  modifier->canModify = hitTransform == nullptr || hitTransform->GetComponent<IGridModifyBlocker>() == nullptr;
}

void ThrowableBall::ForgetGridModifier() { _gridModifier = {}; }

// The listener captures this ball, so it must leave the modifier's list before the ball is gone.
void ThrowableBall::OnDestroyed() {
  ForgetGridModifier();
  StopListeningToGridModifier();
}

}  // namespace Zephlark::Game
