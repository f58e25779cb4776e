#pragma once
// Keeps the character's visual on the ground under it: on the (possibly dug) surface of the grid
// cell below, offset by gridOffsetMultiplier cells (half a cell above before the level starts,
// one and a half below from the start, so the character sinks as the blocks under it break), or
// on unbreakable ground when the probe finds some. Hides the visual at the finish line.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

class GridManager;

class CharacterVisualPositionController final : public Engine::Behaviour {
 public:
  // The ground probe: from this far above the visual straight down, this long.
  static constexpr float ProbeHeight = 1.0f;
  static constexpr float ProbeLength = 1.1f;
  static constexpr float RunningGridOffsetMultiplier = -1.5f;

  Engine::LayerMask unbreakableGroundMask;  // ground the grid does not cover (door platforms)
  float gridOffsetMultiplier = 0.5f;        // height offset in grid cells

  CharacterVisualPositionController() {
    SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::PhysicsStep |
                    Engine::FrameMoment::AfterFrame);
  }

  bool IsOnUnbreakableGround() const { return _isOnUnbreakableGround; }
  void ChangeOnGroundStatus(bool isOnUnbreakableGround) { _isOnUnbreakableGround = isOnUnbreakableGround; }
  const Engine::RaycastHit& lastHit() const { return _hit; }

  void OnLevelStart(const Orlimo::LevelStartEvent& e);
  void OnLevelFinished(const Orlimo::FinishPassedEvent& e);
  // The ground probe of every physics step.
  void RaycastForGroundWhenBallIsThrown();

  void OnEnabled() override;
  void OnDisabled() override;
  // Takes the grid manager from the interface bus.
  void OnFirstFrame() override;
  void OnPhysicsStep() override { RaycastForGroundWhenBallIsThrown(); }
  // Places the visual's height.
  void OnAfterFrame() override;

 private:
  Engine::Handle<GridManager> _gridManager;
  Engine::RaycastHit _hit;
  bool _isOnUnbreakableGround = false;
  bool _subscribed = false;
  bool _warnedNoGrid = false;
};

}  // namespace Zephlark::Game
