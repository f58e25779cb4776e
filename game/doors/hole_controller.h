#pragma once
// A hole in the track in front of a door. A thrown ball no larger than the hole that rolls into
// its trigger is pulled to the hole's centre, shrinks a little and sinks away; on reaching the
// centre the hole raises onBallMovedToHole with 1, 3 or 5 (small, medium, big), which the door's
// hole manager turns into a hit. Closed holes take nothing more.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/standins/callback_list.h"
#include "engine/standins/string_hash.h"
#include "engine/tween/tween.h"
#include "game/doors/hole_size_type.h"

namespace Engine {
class Animator;
class Collider;
class Transform;
}  // namespace Engine

namespace Zephlark::Game {

class HoleController;

// The world's enabled holes, for what looks at them often (the hole hint) without walking the
// objects, and the records of the balls on their way into a hole, kept for reuse: a finished
// pull's record serves the next one.
class HoleRegistry final : public Engine::WorldService {
 public:
  explicit HoleRegistry(Engine::World&) {}

  // In no particular order.
  const std::vector<HoleController*>& holes() const { return _holes; }
  void Add(HoleController* hole);
  void Remove(HoleController* hole);

  // A ball pulled to a hole's centre, then sunk out of sight.
  struct Pull {
    Engine::Handle<HoleController> hole;
    Engine::Handle<Engine::Transform> ball;
    float sinkFromY = 0.0f;
    int value = 0;
    Engine::Tween move;  // the pull to the centre; its completion ends the record
    bool inUse = false;
  };
  // A record for a new pull and its number: a free one, one whose pull was killed before it
  // completed (its ball went), or a new one. Finish gives it back.
  uint32_t Start(const Pull& pull);
  Pull& Get(uint32_t index) { return _pulls[index]; }
  void Finish(uint32_t index);
  // Room for that many pulls at once, taken while the level loads.
  void ReservePulls(size_t count);
  size_t PullRecords() const { return _pulls.size(); }

 private:
  std::vector<HoleController*> _holes;
  std::vector<Pull> _pulls;
  std::vector<uint32_t> _freePulls;
};

class HoleController final : public Engine::Behaviour {
 public:
  static constexpr int SmallSize = 1;
  static constexpr int MediumSize = 2;
  static constexpr int BigSize = 3;
  // The animator trigger that plays the closing animation.
  static constexpr int Close = Engine::StringToHash("Close");

  static constexpr float PullDuration = 0.5f;     // seconds to the centre
  static constexpr float ShrinkBy = -0.2f;        // uniform scale change while pulled in
  static constexpr float SinkDepth = 5.0f;        // world units the ball sinks below the centre
  static constexpr float SinkDuration = 2.0f;

  HoleSizeType holeSizeType = HoleSizeType::Small;
  // Raised with holeSize x 2 - 1 once a swallowed ball has reached the centre.
  Engine::CallbackList<int> onBallMovedToHole;

  HoleController() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Takes the ball on that transform if it is thrown and its size, truncated, is not above the
  // hole's: below 2 fits a small hole, below 3 a medium one, anything a big one.
  void MoveBallIfItsSmallerThanBall(Engine::Transform& ballTransform);
  // No more balls (the trigger goes off) and the closing animation.
  void CloseHoles();
  // holeSize from holeSizeType: Big 3, Medium 2, anything else 1.
  void InitSize();

  int holeSize() const { return _holeSize; }
  const glm::vec3& centerPos() const { return _centerPos; }

  void OnCreated() override;
  // Takes the centre again: a placement may pose the hole after it was created, and no ball can
  // arrive before this.
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnTriggerEntered(Engine::Collider& other) override;

 private:
  int _holeSize = 1;
  glm::vec3 _centerPos{0.0f};  // world centre of the trigger's bounds
  Engine::Handle<Engine::Collider> _collider;
  Engine::Handle<Engine::Animator> _animator;
};

}  // namespace Zephlark::Game
