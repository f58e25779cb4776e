#pragma once
// Answers a sack drag on the board: the sack under the finger lifts (it grows and comes forward,
// its label with it) and casts a soft shadow on the board behind it, the sacks it would merge with
// light up and breathe, the others dim. When the finger lets go every sack settles back to its
// rest look and the shadow goes.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/color.h"

namespace Engine {
class Transform;
class TextLabel3D;
}  // namespace Engine

namespace Zephlark::Game {

class PlinkoSack;

class SackDragFeedback final : public Engine::Behaviour {
 public:
  static constexpr float LiftScale = 1.25f;
  static constexpr float LiftForward = 0.5f;  // towards the camera, in world units
  static constexpr float BreathAmount = 0.12f;
  static constexpr float BreathSeconds = 0.7f;
  static constexpr Engine::Color MergeableLabel{1.0f, 0.9f, 0.2f};
  static constexpr float DimmedAlpha = 0.45f;
  // A held sack nearer than this share of a sack's width (and a sack's height) to another covers
  // it: the label of the one underneath is hidden.
  static constexpr float CoverFraction = 0.9f;
  // Where the held sack's shadow lies on the board's face from the sack, board units: a little
  // lower, as the camera looking down sees the face behind the sack higher up.
  static constexpr glm::vec2 ShadowOffset{0.0f, -0.3f};

  // The shadow: an object on the board's face (its parent's local z is the face), hidden while no
  // sack is held; set by the board's builder.
  Engine::Handle<Engine::Transform> shadow;

  // Room for a board's sacks in the lists it keeps between frames, made with the board, so
  // picking up a sack allocates nothing.
  static constexpr size_t SackRoom = 16;

  SackDragFeedback() {
    SetFrameMoments(Engine::FrameMoment::AfterFrame);
    _rests.reserve(SackRoom);
    _litUp.reserve(SackRoom);
    _sacks.reserve(SackRoom);
  }

  void OnAfterFrame() override;

  // What the last frame showed: the sack lifted (none when no sack is held) and the sacks lit up.
  const PlinkoSack* Lifted() const { return _lifted.Get(); }
  const std::vector<Engine::Handle<PlinkoSack>>& LitUp() const { return _litUp; }

 private:
  struct Rest {
    Engine::Handle<PlinkoSack> sack;
    Engine::Handle<Engine::Transform> visual;
    Engine::Handle<Engine::TextLabel3D> label;
    glm::vec3 visualScale{1.0f}, visualPosition{0.0f}, labelPosition{0.0f};
    Engine::Color labelColor;
  };
  Rest& RestOf(PlinkoSack& sack);
  static void Settle(Rest& rest);
  static bool Covers(const PlinkoSack& held, const PlinkoSack& other, glm::vec3 otherSize);
  void PlaceShadow(const PlinkoSack* held);

  std::vector<Rest> _rests;
  Engine::Handle<PlinkoSack> _lifted;
  std::vector<Engine::Handle<PlinkoSack>> _litUp;
  std::vector<PlinkoSack*> _sacks;  // the board's sacks of this frame, kept so a frame allocates nothing
  float _heldFor = 0.0f;
};

}  // namespace Zephlark::Game
