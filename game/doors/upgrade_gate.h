#pragma once
// A gate with a named upgrade and a signed value. Hits change the value by valueChanger and
// recolour the gate (translucent green above zero, red below); walking through announces the
// upgrade with UpgradeCommandEvent and removes the gate. While its sealer is sealed, the gate
// ignores both.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/color.h"
#include "engine/tween/tween.h"
#include "game/runner/props/i_interactable.h"

namespace Engine {
class Renderer;
class TextLabel3D;
}  // namespace Engine

namespace Zephlark::Game {

class GateSealer;

class UpgradeGate final : public Engine::Behaviour, public IInteractable {
 public:
  static constexpr Engine::Color PositiveColor{0.0f, 1.0f, 0.0f, 0.5f};
  static constexpr Engine::Color NegativeColor{1.0f, 0.0f, 0.0f, 0.5f};
  static constexpr float PunchFactor = 0.2f;  // of the gate's scale
  static constexpr float PunchDuration = 0.1f;
  static constexpr int PunchVibrato = 7;
  static constexpr float PunchElasticity = 0.4f;

  Engine::Handle<Engine::TextLabel3D> upgradeNameText;   // shows upgradeName
  Engine::Handle<Engine::TextLabel3D> valueText;         // shows value
  Engine::Handle<Engine::TextLabel3D> valueChangerText;  // shows valueChanger
  std::vector<Engine::Handle<Engine::Renderer>> gateRenderers;  // recoloured by the value's sign
  Engine::Handle<GateSealer> gateSealer;                 // may be empty: never sealed
  std::string upgradeName;                               // announced on passing
  float value = 0.0f;
  float valueChanger = 0.0f;  // change of value per hit
  glm::vec3 gateScale{1.0f};  // local scale when created
  Engine::Tween punchTween;

  UpgradeGate() { SetFrameMoments(Engine::FrameMoment::None); }

  // Names and signed texts ("+0", "+1", "-2"); no colour yet.
  void OnCreated() override;
  // The character walked through: announce and go, unless sealed.
  void OnInteract() override;
  // value += valueChanger with a punch and the new text, unless sealed.
  void OnHit();
  void PunchAnim();
  // The value's text, "+" before a positive one, and the gate's colour for a non-zero one.
  void UpdateValueText(Engine::TextLabel3D* label, float v);
  // "_BaseColor" of the own material of every gate renderer.
  void ChangeMaterialColor(const Engine::Color& color);

  // "+" and the general text when v >= 0 (so 0 reads +0), the text alone when negative.
  static std::string SignedText(float v);

 private:
  bool IsSealed() const;
};

}  // namespace Zephlark::Game
