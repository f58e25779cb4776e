/*
 * Fills the gate's labels at creation and records the rest scale that later punches are measured
 * from. Hits then move the value and refresh its text and colour, and a touch emits whatever the
 * value has become by then. Both paths poll the sealer first.
 */
#include "game/doors/upgrade_gate.h"

#include "engine/core/world.h"
#include "engine/standins/renderer.h"
#include "engine/standins/text_label_3d.h"
#include "engine/tween/tween_manager.h"
#include "framework/events/event_bus.h"
#include "framework/events/runner_events.h"
#include "framework/utility/text_format.h"
#include "game/doors/gate_sealer.h"

namespace Zephlark::Game {

std::string UpgradeGate::SignedText(float v) {
  std::string text = Orlimo::ToText(v);
  return v >= 0.0f ? "+" + text : text;
}

bool UpgradeGate::IsSealed() const {
  const GateSealer* sealer = gateSealer.Get();
  return sealer && sealer->isSealed;
}

void UpgradeGate::OnCreated() {
  if (Engine::TextLabel3D* label = upgradeNameText.Get()) label->text = upgradeName;
  if (Engine::TextLabel3D* label = valueText.Get()) label->text = SignedText(value);
  if (Engine::TextLabel3D* label = valueChangerText.Get()) label->text = SignedText(valueChanger);
  gateScale = transform().localScale();
  // The gate's parts take their own materials now, with the level: a hit only changes a colour.
  for (const auto& handle : gateRenderers) {
    if (Engine::Renderer* renderer = handle.Get()) renderer->material();
  }
}

void UpgradeGate::OnInteract() {
  if (IsSealed()) return;
  // Emitted before Destroy, so listeners get the gate as sender while it is still in place.
  Orlimo::EventBus<Orlimo::UpgradeCommandEvent>::Emit(this, Orlimo::UpgradeCommandEvent(upgradeName, value));
  world().Destroy(&gameObject());
}

void UpgradeGate::OnHit() {
  if (IsSealed()) return;
  value += valueChanger;
  PunchAnim();
  UpdateValueText(valueText.Get(), value);
}

void UpgradeGate::PunchAnim() {
  // Ends a punch still running, so hits less than PunchDuration apart do not stack two punches on
  // one scale.
  punchTween.Kill(true);
  punchTween = world().Service<Engine::TweenManager>().PunchScale(transform(), PunchFactor * gateScale, PunchDuration,
                                                                  PunchVibrato, PunchElasticity);
}

// Zero takes neither branch: with value -1 and valueChanger 1, a hit gives "0" without the "+"
// that SignedText would add, and the gate keeps its red.
void UpgradeGate::UpdateValueText(Engine::TextLabel3D* label, float v) {
  std::string text = Orlimo::ToText(v);
  if (v > 0.0f) {
    text = "+" + text;
    ChangeMaterialColor(PositiveColor);
  } else if (v < 0.0f) {
    ChangeMaterialColor(NegativeColor);
  }
  if (label) label->text = std::move(text);
}

void UpgradeGate::ChangeMaterialColor(const Engine::Color& color) {
  for (const auto& handle : gateRenderers) {
    if (Engine::Renderer* renderer = handle.Get()) renderer->material().SetColor(Engine::Material::BaseColor, color);
  }
}

}  // namespace Zephlark::Game
