/*
 * Keeps a hit counter with its label and announces two things on the event bus: its collection and
 * its arrival at a filling gate. Each frame compares the character's z with its own until the
 * first report, while a touch reports directly. The label is hidden on the first frame and shown
 * by the level start event, which is listened to from enable to disable.
 */
#include "game/doors/filling_collectible.h"

#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/standins/text_label_3d.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "framework/events/runner_events.h"
#include "framework/utility/text_format.h"
#include "game/doors/filling_gate.h"

namespace Zephlark::Game {

using StartListener = Orlimo::EventListener<Orlimo::LevelStartEvent>;
using StartBus = Orlimo::EventBus<Orlimo::LevelStartEvent>;

std::string FillingCollectible::FillText() const {
  return Orlimo::ToText(fillValue) + " / " + Orlimo::ToText(maxFillValue);
}

void FillingCollectible::OnEnabled() { StartBus::AddListener(StartListener::Of<&FillingCollectible::OnLevelStart>(this)); }

void FillingCollectible::OnDisabled() {
  StartBus::RemoveListener(StartListener::Of<&FillingCollectible::OnLevelStart>(this));
}

void FillingCollectible::OnFirstFrame() {
  playerTransform = Orlimo::InterfaceBus<Engine::Transform>::Get();
  UpdateText();
  SetLabelShown(false);
}

void FillingCollectible::OnLevelStart(const Orlimo::LevelStartEvent&) {
  SetLabelShown(true);
  UpdateText();
}

void FillingCollectible::IncreaseFillValue() {
  // Only equality stops the count: a value set above the maximum keeps counting.
  if (fillValue == maxFillValue) return;
  fillValue += 1.0f;
  UpdateText();
}

void FillingCollectible::CheckZPositionOfPlayerAndGetCollected() {
  // The flag stops this position check alone; OnInteract goes straight to ReportCollected and
  // emits again on a repeated touch.
  if (isCollected) return;
  if (!playerTransform.IsAlive()) {
    // The character may register after this collectible's first frame (a level loaded first).
    playerTransform = Orlimo::InterfaceBus<Engine::Transform>::Get();
  }
  const Engine::Transform* player = playerTransform.Get();
  // Only z counts, so a character passing beside it at another x collects it as well. Equal z
  // already counts as reached.
  if (!player || player->position().z < transform().position().z) return;
  ReportCollected();
}

void FillingCollectible::OnInteract() { ReportCollected(); }

void FillingCollectible::OnTriggerEntered(Engine::Collider& other) {
  if (other.gameObject().GetComponent<FillingGate>()) {
    // The event carries the amount but not the gate that was touched, which is why each listening
    // gate adds it.
    Orlimo::EventBus<Orlimo::FillingCollectibleAddedToGateEvent>::Emit(
        this, Orlimo::FillingCollectibleAddedToGateEvent(fillValue));
  }
}

void FillingCollectible::ReportCollected() {
  Orlimo::EventBus<Orlimo::FillingCollectibleCollectedEvent>::Emit(
      this, Orlimo::FillingCollectibleCollectedEvent(Engine::Handle<FillingCollectible>(this)));
  // The event has already gone out here, so on the first report its listeners still read
  // isCollected as false.
  SetLabelShown(false);
  isCollected = true;
}

void FillingCollectible::UpdateText() {
  if (Engine::TextLabel3D* label = fillValueText.Get()) label->text = FillText();
}

void FillingCollectible::SetLabelShown(bool shown) {
  if (Engine::TextLabel3D* label = fillValueText.Get()) label->gameObject().SetActive(shown);
}

}  // namespace Zephlark::Game
