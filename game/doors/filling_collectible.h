#pragma once
// A pick-up with a counter ("2 / 6") that hits raise by one up to its maximum. It reports itself
// collected (FillingCollectibleCollectedEvent) once when the character reaches or passes it along
// z, and again whenever the character touches it; touching a filling gate adds its value to every
// filling gate (FillingCollectibleAddedToGateEvent).

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/events/level_flow_events.h"
#include "game/runner/props/i_interactable.h"

namespace Engine {
class TextLabel3D;
class Transform;
}  // namespace Engine

namespace Zephlark::Game {

class FillingCollectible final : public Engine::Behaviour, public IInteractable {
 public:
  Engine::Handle<Engine::TextLabel3D> fillValueText;  // hidden until the level starts
  float maxFillValue = 6.0f;
  float fillValue = 0.0f;
  Engine::Handle<Engine::Transform> playerTransform;  // the character, from the interface bus
  bool isCollected = false;

  FillingCollectible() { SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::Frame); }

  // "fillValue / maxFillValue", each in the general number format.
  std::string FillText() const;

  void OnInteract() override;
  // A hit: IncreaseFillValue.
  void OnHit() { IncreaseFillValue(); }
  // One more, unless the counter is exactly at its maximum.
  void IncreaseFillValue();
  // Collected once, when the character's world z reaches the collectible's.
  void CheckZPositionOfPlayerAndGetCollected();

  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override { CheckZPositionOfPlayerAndGetCollected(); }
  void OnDisabled() override;
  void OnTriggerEntered(Engine::Collider& other) override;

  void OnLevelStart(const Orlimo::LevelStartEvent& e);

 private:
  void UpdateText();
  void ReportCollected();
  void SetLabelShown(bool shown);
};

}  // namespace Zephlark::Game
