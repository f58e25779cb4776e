#pragma once
// The grinder on the track: every thrown ball that rolls into it is ground into small plinko
// balls, one per 40 pieces of its fractions (at least 12, at most 100, and never more than the
// ball carries), each worth 1 to the ball's power, which scatter and settle on the grid. Once the
// character comes within its detection box it sinks away, so the ball in the character's hands
// is not ground.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/layer_mask.h"

namespace Engine {
class AudioSource;
class Collider;
}  // namespace Engine

namespace Zephlark::Game {

class IThrownBall;

class Grinder final : public Engine::Behaviour {
 public:
  static constexpr int FractionPerBall = 40;
  static constexpr int MinBallAmount = 12;
  static constexpr int MaxBallAmount = 100;
  static constexpr float SinkDepthY = -20.0f;
  static constexpr float SinkSeconds = 10.0f;

  Engine::LayerMask playerLayer;  // layers the character is detected on
  float distanceZ = 0.0f;         // forward offset of the detection box
  glm::vec3 scale{1.0f};          // half extents of the detection box

  // Plinko balls the level keeps room for at once on the track (a few thrown balls' worth).
  static constexpr int BallsReservedOnTrack = 4 * MaxBallAmount;

  Grinder() { SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::PhysicsStep); }

  // Takes its audio source.
  void OnCreated() override;
  // Gives the level room for the plinko balls it will let loose.
  void OnFirstFrame() override;
  // Looks for the character in the detection box until it has sunk away.
  void OnPhysicsStep() override;
  void OnTriggerEntered(Engine::Collider& other) override;

  // Releases the ball's plinko balls (taken from the session's PlinkoBallPool) and makes it
  // disappear.
  void AddBallsIntoConveyor(IThrownBall& ball);
  // How many plinko balls a ball with that many fraction pieces releases (before the ball's own
  // supply limits it).
  static int BallCountFor(int totalFraction);
  bool IsHidden() const { return _isHidden; }

 private:
  Engine::Handle<Engine::AudioSource> _source;
  std::vector<Engine::Collider*> _overlaps;  // reused by every step's test
  bool _isHidden = false;
};

}  // namespace Zephlark::Game
