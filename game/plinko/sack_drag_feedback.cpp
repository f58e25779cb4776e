/*
 * Restyles the board's sacks after each frame, according to which shown sack has its Draggable
 * selected. While one is held, looks are computed from rest records taken when a sack first
 * appears in a drag, so changes don't pile up from frame to frame. Once nothing is held, the
 * records are written back a single time.
 */
#include "game/plinko/sack_drag_feedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/standins/draggable.h"
#include "engine/standins/text_label_3d.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_sack.h"

namespace Zephlark::Game {

// A new record must be taken before the caller restyles the sack, or the lifted look would pass
// for the rest one. The reference holds only until the next new record, as push_back may move the
// list.
SackDragFeedback::Rest& SackDragFeedback::RestOf(PlinkoSack& sack) {
  const Engine::Handle<PlinkoSack> handle(&sack);
  for (Rest& rest : _rests) {
    if (rest.sack == handle) return rest;
  }
  Rest rest;
  rest.sack = handle;
  if (Engine::Transform* visual = sack.transform().Find("Visual")) {
    rest.visual = Engine::Handle<Engine::Transform>(*visual);
    rest.visualScale = visual->localScale();
    rest.visualPosition = visual->localPosition();
  }
  if (Engine::TextLabel3D* label = sack.multiplierTMP.Get()) {
    rest.label = Engine::Handle<Engine::TextLabel3D>(label);
    rest.labelPosition = label->transform().localPosition();
    rest.labelColor = label->color;
  }
  _rests.push_back(rest);
  return _rests.back();
}

void SackDragFeedback::Settle(Rest& rest) {
  if (Engine::Transform* visual = rest.visual.Get()) {
    visual->SetLocalScale(rest.visualScale);
    visual->SetLocalPosition(rest.visualPosition);
  }
  if (Engine::TextLabel3D* label = rest.label.Get()) {
    label->transform().SetLocalPosition(rest.labelPosition);
    label->color = rest.labelColor;
  }
}

void SackDragFeedback::PlaceShadow(const PlinkoSack* held) {
  Engine::Transform* blob = shadow.Get();
  if (!blob) return;
  if (!held) {
    if (blob->gameObject().activeSelf()) blob->gameObject().SetActive(false);
    return;
  }
  // On the board's face behind the sack, wherever the finger carries it.
  const Engine::Transform* face = blob->parent();
  const glm::vec3 sack = face ? face->InverseTransformPoint(held->transform().position()) : held->transform().position();
  // Only x and y follow the sack: one at (1, 2) on the face puts the shadow at (1, 1.7).
  blob->SetLocalPosition({sack.x + ShadowOffset.x, sack.y + ShadowOffset.y, blob->localPosition().z});
  if (!blob->gameObject().activeSelf()) blob->gameObject().SetActive(true);
}

void SackDragFeedback::OnAfterFrame() {
  std::erase_if(_rests, [](const Rest& r) { return !r.sack.Get(); });
  const PlinkoManager* manager = PlinkoManager::Instance();
  if (!manager) return;
  manager->GetShownSacks(_sacks);
  const std::vector<PlinkoSack*>& sacks = _sacks;
  PlinkoSack* held = nullptr;
  for (PlinkoSack* sack : sacks) {
    const auto* select = sack->GetComponent<Engine::Draggable>();
    if (select && select->isSelected()) held = sack;
  }
  _litUp.clear();
  PlaceShadow(held);
  if (!held) {
    // If the held sack itself is gone, its handle is empty, but _heldFor still shows that the
    // others need settling.
    if (_lifted.Get() || _heldFor > 0.0f) {
      for (Rest& rest : _rests) Settle(rest);
    }
    _lifted = {};
    _heldFor = 0.0f;
    return;
  }
  _lifted = Engine::Handle<PlinkoSack>(held);
  _heldFor += world().time().unscaledDeltaTime();
  // The absolute sine gives one swell per BreathSeconds: 1 at 0 s, 1.12 at 0.35 s, 1 again at 0.7
  // s.
  const float breath = 1.0f + BreathAmount * std::fabs(std::sin(std::numbers::pi_v<float> * _heldFor / BreathSeconds));
  // Forward is towards the camera: the board faces it along -z.
  const glm::vec3 forward(0.0f, 0.0f, -LiftForward);
  for (PlinkoSack* sack : sacks) {
    Rest& rest = RestOf(*sack);
    Engine::Transform* visual = rest.visual.Get();
    Engine::TextLabel3D* label = rest.label.Get();
    if (sack == held) {
      if (visual) {
        visual->SetLocalScale(rest.visualScale * LiftScale);
        visual->SetLocalPosition(rest.visualPosition + forward);
      }
      if (label) {
        label->transform().SetLocalPosition(rest.labelPosition + forward * 1.6f);
        label->color = rest.labelColor;
      }
    } else if (sack->Level() == held->Level()) {
      _litUp.emplace_back(sack);
      if (visual) visual->SetLocalScale(rest.visualScale * breath);
      if (label) label->color = MergeableLabel;
    } else {
      // Settling first undoes a lift or glow left from another held sack. Alpha comes from the
      // rest colour, so dimming doesn't deepen each frame.
      Settle(rest);
      if (label) label->color.a = rest.labelColor.a * DimmedAlpha;
    }
  }
}

}  // namespace Zephlark::Game
