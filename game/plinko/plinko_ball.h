#pragma once
// A plinko ball. The same component serves both lives of a ball:
//  - on the track, a small ball carried (inactive) by a thrown ball until the grinder releases it:
//    it hops to a random spot just ahead, settles on the dug grid, and when the character's
//    collector touches it, flies off the track to the board's glass, where the plinko manager
//    replaces it with a board ball of ten times its value;
//  - on the board, a physics ball falling through the pegs until a sack or a catcher takes it.
// `val` is the track ball's value (1 to the thrown ball's power), or the board ball's power.

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/standins/material.h"
#include "engine/tween/tween.h"
#include "game/runner/props/i_collectible.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace Zephlark::Game {

class GridManager;

class PlinkoBall final : public Engine::Behaviour, public ICollectible {
 public:
  // The way to the board: along the side of the track at x = EndPosX to z = EndPosZ, then into
  // the glass at GlassPosZ. Both are given for the board of the 200-unit track, which stands at
  // StandardBoardZ; on a track of another length they move with the board (EndZ, GlassPosition).
  static constexpr float StandardBoardZ = 198.5f;
  static constexpr float EndPosZ = 197.7f;
  static constexpr float EndPosX = -3.5f;
  static constexpr glm::vec3 GlassPosZ{-0.5f, 1.0f, 198.0f};
  static constexpr int BaseColor = Engine::Material::BaseColor;
  static constexpr float DropJumpSeconds = 0.6f;
  static constexpr float MoveZSpeed = 10.0f;  // world units a second along the track's side

  int val = 0;

  PlinkoBall() { SetFrameMoments(Engine::FrameMoment::None); }

  // For a ball used again (PlinkoBallPool; it must be inactive): as it was built, now under
  // `parent`: local pose, body, material, value, flight and catch state.
  void MakeReady(Engine::Transform* parent);
  // Stops whatever it was doing (a hop, a flight to the board) without finishing it.
  void PutAway();

  // Takes its rigid body and the grid manager from the interface bus.
  void OnCreated() override;
  // Its transform's tweens are killed and completed (without reaching the board).
  void OnDestroyed() override;

  // Released by the grinder: coloured by value, detached, kinematic, and hopping to a random
  // point up to one unit away that is never behind it, landing on the grid's surface there.
  void DropRandomly();
  // The character touched it: it flies to the board. Only the first touch counts.
  void OnCollect() override;
  void MoveToEnd();
  // Where the run along the side ends and the glass the ball flies into, for the board of this
  // level (the plinko manager's object; the standard board's without one).
  static float EndZ();
  static glm::vec3 GlassPosition();

  // Sets the colour of its own material's "_BaseColor".
  void SetColor(const Engine::Color& color);
  bool IsFlyingToBoard() const { return _flyingToBoard; }
  // Set by whatever caught it on the board, so a ball touching two catchers pays once.
  bool IsCaught() const { return _caught; }
  void MarkCaught() { _caught = true; }

  // The routine of a drop, made and not started: a pool that makes and drops one for each of its
  // balls ahead of play leaves that many of its frames in the routine cache, so the grinder's
  // burst of drops takes them from there.
  Engine::Routine UnstartedDropRoutine() { return SetPosYAndJumpAfterAFrame(transform().position()); }

 private:
  Engine::Routine SetPosYAndJumpAfterAFrame(glm::vec3 target);
  // The grid's surface height under `position` plus the ball's own scale; `fallback` off the grid.
  float SurfaceHeightAt(const glm::vec3& position, float fallback);
  void ArriveAtBoard();

  Engine::Handle<Engine::Rigidbody> _rigidbody;
  Engine::Handle<GridManager> _gridManager;
  Engine::Tween _dropJump;
  glm::vec3 _dropTarget{0.0f};  // where the hop lands (kept here so its callback holds only the ball)
  Engine::Sequence _toBoard;
  // Its pose under its carrier and its body's kind as built.
  glm::vec3 _builtLocalPosition{0.0f};
  glm::quat _builtLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _builtLocalScale{1.0f};
  bool _builtKinematic = false;
  std::shared_ptr<Engine::Material> _builtMaterial;
  bool _flyingToBoard = false;
  bool _destroying = false;
  bool _caught = false;
};

}  // namespace Zephlark::Game
