#pragma once
// The ball the character collects, rolls in front of itself and throws. In the queue behind the
// character it is small and bobs; taken by the shooter it sits in front of the character, grows
// while it rolls and, through the grid modifier on its object, presses the block grid down under
// it, every broken layer becoming a piece of its fraction display; thrown, it rolls forward on
// its own until it has travelled its distance (or a hole, a pickup, the finish or the grinder
// takes it), then shrinks away and is removed.
//
// Size is a dimensionless number from StartSize to MaxSize; each unit adds two grid cells to the
// diameter (GetCurrentScale). The digging power follows from the level alone (BallPower).

#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/standins/ray.h"
#include "engine/tween/tween.h"
#include "game/grid/ball_state.h"

namespace Engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
class TextLabel3D;
}  // namespace Engine

namespace Zephlark::Game {

class BallFractionManager;
class GridModifier;

class ThrowableBall final : public Engine::Behaviour {
 public:
  static constexpr float StartSize = 1.0f;
  static constexpr float MaxSize = 3.0f;
  static constexpr float SizeIncreaseRate = 0.15f;  // size per second while growing
  // A thrown ball looks for unbreakable ground along straight down tilted this far towards +z.
  static constexpr float GroundRayTiltDegrees = 19.42f;

  // ---- set by the template ----
  int level = 0;  // set through SetLevel
  Engine::Handle<Engine::AudioSource> rollSource;   // while rolling in front of the character
  Engine::Handle<Engine::AudioSource> throwSource;  // when thrown
  Engine::Handle<BallFractionManager> fractionManager;
  Engine::Handle<Engine::Transform> sphereTweenParent;  // holder of the visible sphere; bobs
  Engine::Handle<Engine::ParticleSystem> cubeParticle;
  Engine::Handle<Engine::ParticleSystem> smokeParticle;
  Engine::Handle<Engine::Transform> ballParent;  // where the plinko balls it carries come out
  Engine::Handle<Engine::TextLabel3D> powerText;  // shows the level
  Engine::LayerMask unbreakableGroundMask;
  float speed = 0.0f;          // forward speed when thrown, world units per second
  float disappearTime = 0.2f;  // seconds of the shrink, and until removal

  // The plinko balls the ball carries: how many and of which template. They are no objects of
  // the ball's own: the grinder takes that many (or fewer) from the session's PlinkoBallPool and
  // lets them loose from ballParent. Set by the template.
  int plinkoBallCount = 0;
  std::string plinkoBallTemplate;
  // Gives up to `count` of the plinko balls it still carries (the grinder releases them): how many
  // it gave. A ball's plinko balls go once per trip.
  int TakePlinkoBalls(int count);
  int PlinkoBallsLeft() const;

  // Builds its fraction shells if they are not yet built (a ball builds them only once it leaves
  // the queue); the shooter's taking, a throw and every change to InPlayer call it.
  void EnsureCarriedParts();

  // ---- reuse ----
  // Set by the queue that keeps its balls for reuse (ThrowableBallPool): where the ball would be
  // removed it is deactivated instead, and waits in the pool.
  bool returnsToPool = false;
  // Back in its pool: removed (shrunk away) and inactive.
  bool IsParked() const;
  // A ball of a pool that a hole took, sunk out of sight and still; a pool may take it back.
  bool HasSunk() const;
  // Shrinking away, to be deactivated for its pool when its removal is due.
  bool IsParkingSoon() const { return returnsToPool && _removalScheduled && gameObject().activeSelf(); }
  // Parked, or sunk: free to be used again.
  bool IsFreeForReuse() const { return IsParked() || HasSunk(); }
  // Leaves play at once for its pool (a level going away): its tweens stop where they are and it
  // is deactivated. ResetForReuse makes it as new when it is taken.
  void PutAway();
  // As it was when made, for a new trip through the queue: state, size, distance, digging, the
  // fraction display emptied, tweens, sounds and particles stopped, collider and body as built,
  // its plinko balls all carried again.
  void ResetForReuse();

  ThrowableBall();

  // ---- derived values ----
  bool IsOnUnbreakableGround() const { return _isOnUnbreakableGround; }
  void SetIsOnUnbreakableGround(bool value) { _isOnUnbreakableGround = value; }
  bool IsThrown() const { return _ballState == BallState::Thrown; }
  int GetCurrentSize() const { return static_cast<int>(_currentSize); }
  // The diameter at size 1: three grid cells.
  float GetStartScale() const;
  // (2 × size + 1) cells.
  float GetCurrentScale() const;
  // Layers pressed at the centre: floor of the level (log-scaled from level 3 on), 0 … maxDepth.
  int BallPower() const;
  static int BallPowerFor(int level, int maxDepth);

  BallState ballState() const { return _ballState; }
  float currentSize() const { return _currentSize; }
  float maxDistance() const { return _maxDistance; }
  float distanceTravelled() const { return _distanceTravelled; }
  bool isMovingToHole() const { return _isMovingToHole; }
  // The last ground hit of a thrown ball (empty when its ray met nothing), and that ray.
  const Engine::RaycastHit& lastHit() const { return _hit; }
  const Engine::Ray& lastRay() const { return _ray; }
  // The grid modifier taken when the ball started rolling; nullptr before.
  GridModifier* gridModifier() const;

  // ---- operations ----
  // Stores the level and shows it. A modifier's power already set stays as it is.
  void SetLevel(int newLevel);
  // Makes the ball the one rolling in front of the character: it digs with its BallPower (the
  // power argument is not used) and may travel maxDistance once thrown.
  void InitializeOnMove(float maxDistance, int power);
  // Forward at `speed`; the roll sound stops, the throw sound plays, the label goes.
  void Throw();
  void ChangeState(BallState state);
  void ChangeOnGroundStatus(bool isOnUnbreakableGround);
  // The grid modifier's listener: the counts of one modification, per depth, to the fractions.
  void SendBrokenPartsToTheFractionManager(std::span<const int> brokenDepths);
  void StartJumpTween();
  void StopJumpTween();
  void OpenParticles();
  // Stops, shrinks to nothing over disappearTime and is removed disappearTime after the first call.
  void PlayDisappearAnimation();
  // A hole took the ball: it stops digging and being placed, loses its collider, turns kinematic.
  void OnMovedToHole();

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;

 private:
  void UpdateScaleWhenBallIsNotInQueueRelatedToSizeOfABall();
  void CalculateTravelDistance();
  void CheckWhetherBallHitsUnbreakableGround();
  void ForgetGridModifier();
  void ListenToGridModifier(GridModifier& modifier);
  void StopListeningToGridModifier();

  BallState _ballState = BallState::InQueue;
  Engine::Handle<Engine::Rigidbody> _rb;
  Engine::Handle<Engine::SphereCollider> _collider;
  Engine::Handle<GridModifier> _gridModifier;
  // The modifier on its object, listened to for the ball's whole life (added once, when created);
  // what it reports reaches the fractions only while the ball has taken it (_gridModifier).
  Engine::Handle<GridModifier> _listenedModifier;
  int _gridModifiedListener = 0;  // id in the modifier's OnGridModified, 0 for none
  Engine::Tween _jumpTween;
  Engine::Tween _disappearTween;
  Engine::RaycastHit _hit;
  Engine::Ray _ray;
  float _maxDistance = 100.0f;
  float _distanceTravelled = 0.0f;
  bool _isOnUnbreakableGround = false;
  bool _isMovingToHole = false;
  bool _removalScheduled = false;
  float _currentSize = StartSize;
  int _plinkoBallsReleased = 0;  // given to the grinder this trip
  // As built, for ResetForReuse.
  bool _bodyKinematicAsBuilt = false;
  int _modifierSizeAsBuilt = 1, _modifierPowerAsBuilt = 1;
  bool _modifierCanModifyAsBuilt = false;
};

}  // namespace Zephlark::Game
