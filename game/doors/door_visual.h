#pragma once
// How a door reads: its title, its rate and its shown value as texts, or its kind's icon; a frame
// and a translucent panel in the door settings' green materials while the shown value is positive,
// in the red ones at zero or below. It follows the door's value through Door::OnDamage.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class MeshRenderer;
class Renderer;
class TextLabel3D;
}  // namespace Engine

namespace Zephlark::Game {

class Door;
class DoorSettings;

class DoorVisual final : public Engine::Behaviour {
 public:
  // ---- set by the door template ----
  Engine::Handle<Engine::TextLabel3D> headerTMP;        // the title
  Engine::Handle<Engine::TextLabel3D> increaseRateTMP;  // the rate
  // Whether the rate text is shown beside the title; the game's doors show one name and one big
  // value, the rate being the unexplained 0 it always is.
  bool showIncreaseRate = true;
  Engine::Handle<Engine::TextLabel3D> shownValueTMP;    // the shown value
  std::vector<Engine::Handle<Engine::MeshRenderer>> opaqueParts;  // the frame
  Engine::Handle<Engine::MeshRenderer> fadeBackgroundMesh;        // the translucent panel
  // The icon's renderer, drawing the sprite the template gave it.
  void SetSpriteRenderer(Engine::Handle<Engine::Renderer> renderer) { _spriteRenderer = renderer; }
  Engine::Renderer* spriteRenderer() const;

  DoorVisual() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Title, rate and value texts (numbers in the general format: 0, 12, -3), which of icon or
  // texts shows, and the materials for shownValue. Reloads the door settings first.
  void UpdateDoorVisual(const std::string& header, float increaseRate, float shownValue, bool enableIcon);
  // Green materials when value > 0, red otherwise (0 is red).
  void UpdateMaterials(float value);
  // The door's OnDamage listener: the value text and the materials follow the new shown value.
  void OnDamageTaken(float value);

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  static DoorSettings* LoadSettings();

  Engine::Handle<Engine::Renderer> _spriteRenderer;
  DoorSettings* _doorSettings = nullptr;
  Engine::Handle<Door> _door;
  int _damageListener = 0;  // id in the door's OnDamage while enabled
};

}  // namespace Zephlark::Game
