#pragma once
// The character's shooter: from the level start until the finish line it takes the first queued
// ball, brings it in front of the character, where it rolls, grows and digs, and after every
// cool-down throws it forward and takes the next one. The cool-down is waited in real time, so the
// shooter keeps throwing while the game is paused (time scale 0).
//
// It owns the three shooter stats, damage (BasePower), fire rate (BaseFireRate) and distance
// (BaseDistance): the stat upgrades set them on its first frame and the doors raise them during a
// level. As the scene's Upgradeable it pays upgrade prices from the main money resource.

#include "economy/upgrade_resource.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "framework/events/level_flow_events.h"
#include "game/grid/i_rolling_ball_holder.h"
#include "game/shooting/upgradeable.h"

namespace Zephlark::Game {

class PlayerData;
class PlayerQueueController;
class ThrowableBall;

class PlayerShooterController : public UpgradeSystem::Core::Upgradeable, public IRollingBallHolder {
 public:
  // Shortest and longest cool-down, in seconds.
  static constexpr float MinCoolDown = 1.55f;
  static constexpr float MaxCoolDown = 11.5f;

  // The main money: pays upgrades, receives money doors.
  Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource> mainResource;
  // The level's money; no behaviour reads it.
  Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource> levelResource;
  // The character's data asset; no behaviour of the shooter reads it.
  const PlayerData* shooterData = nullptr;
  // The point in front of the character where the rolling ball sits.
  Engine::Handle<Engine::Transform> ballSpawnPos;
  // Seconds for a ball to travel from the queue to ballSpawnPos.
  float getFromStackTime = 0.3f;
  // Fire-rate stat: throws per second before the cool-down formula.
  float BaseFireRate = 0.0f;
  // Distance stat: how far a thrown ball rolls.
  float BaseDistance = 0.0f;

  PlayerShooterController() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Takes the ball queue of its own object.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // Damage stat. Writing first sets every queued ball's level to ceil(value), then the stat.
  float BasePower() const { return _basePower; }
  void SetBasePower(float value);

  // The ball in front of the character, or nullptr.
  ThrowableBall* CurrentBall() const override;
  // floor(BasePower).
  int FinalPower() const;
  float FinalDistance() const { return BaseDistance; }
  // Seconds between two throws: x = 1 / BaseFireRate; 1.55 when x < 0.05, else min(x, 10) + 1.5.
  // A fire rate of 0 gives 11.5, 1 gives 2.5, 20 or more 1.55. A negative or not-a-number rate
  // counts as 0 (the slowest), never as the fastest.
  float FinalCoolDown() const;

  // The main money's amount (loaded first when saved and not yet loaded). Raises
  // NullReferenceError when mainResource is not set.
  float UpgradeResourceCount() override;
  // Sets the main money and notifies it, then calls OnUpgradeResourceCountChanged(old, new);
  // nothing when the amount is approximately the current one.
  void SetUpgradeResourceCount(float value) override;

  // Starts the throwing routine (a running one is replaced, so two starts never double the rate).
  void StartShooting();
  // Stops the routine; the rolling ball shrinks away.
  void StopShooting();
  bool IsShooting() const;
  Engine::Routine ShootRoutine();
  // Takes the first queued ball and brings it in front of the character.
  void GetAndInitializePlayerBall();
  // Throws the rolling ball, if any.
  void ThrowBall();
  // The fetch tween's completion; nothing to do.
  void OnBallAchievedToPlayer() {}

  void OnLevelStart(const Orlimo::LevelStartEvent&) { StartShooting(); }
  void OnFinishPassed(const Orlimo::FinishPassedEvent&) { StopShooting(); }

 private:
  Orlimo::UpgradeSystem::UpgradeResource& MainResource() const;

  Engine::RoutineHandle _shootRoutine;
  Engine::Handle<ThrowableBall> _currentRollingBall;
  Engine::Handle<PlayerQueueController> _playerQueueController;
  float _basePower = 0.0f;
};

}  // namespace Zephlark::Game
