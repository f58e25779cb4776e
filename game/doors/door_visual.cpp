/*
 * Keeps a door's labels and materials in step with its value. Creation looks up the settings and
 * the door, enabling subscribes to the door's OnDamage, and the first frame paints everything from
 * the door's data. After that each damage event rewrites only the value label and the materials.
 * Labels, icon and renderers are all optional: an absent one is skipped.
 */
#include "game/doors/door_visual.h"

#include "engine/standins/mesh_renderer.h"
#include "engine/standins/text_label_3d.h"
#include "framework/core/module_registry.h"
#include "framework/utility/text_format.h"
#include "game/doors/door.h"
#include "game/doors/door_data.h"
#include "game/doors/door_settings.h"
#include "game/doors/material_asset.h"

namespace Zephlark::Game {

namespace {
void SetText(const Engine::Handle<Engine::TextLabel3D>& label, float value) {
  if (Engine::TextLabel3D* l = label.Get()) l->text = Orlimo::ToText(value);
}
void SetMaterial(Engine::MeshRenderer* renderer, const MaterialAsset* asset) {
  // With no asset set, the renderer keeps the material it has.
  if (renderer && asset) renderer->SetSharedMaterial(asset->material());
}
}  // namespace

DoorSettings* DoorVisual::LoadSettings() { return Orlimo::ModuleRegistry::LoadModule<DoorSettings>(); }

Engine::Renderer* DoorVisual::spriteRenderer() const { return _spriteRenderer.Get(); }

void DoorVisual::OnCreated() {
  _doorSettings = LoadSettings();
  if (!_doorSettings) {
    world().log().Error("DoorVisual: no DoorSettings in the ModuleRegistry; door \"" + name() +
                        "\" keeps its materials. Add the DoorSettings module to the registry.");
  }
  _door = GetComponent<Door>();
}

void DoorVisual::OnEnabled() {
  Door* door = _door.Get();
  // A listener id of 0 means not subscribed, so enabling twice can't add a second listener.
  if (!door || _damageListener != 0) return;
  // The callback holds a handle, not `this`, so an event arriving after this visual is gone does
  // nothing.
  const Engine::Handle<DoorVisual> self(this);
  _damageListener = door->OnDamage.Add([self](float value) {
    if (DoorVisual* visual = self.Get()) visual->OnDamageTaken(value);
  });
}

void DoorVisual::OnDisabled() {
  if (Door* door = _door.Get(); door && _damageListener != 0) door->OnDamage.Remove(_damageListener);
  // Cleared even when the door is already gone, so that the next OnEnabled can subscribe again.
  _damageListener = 0;
}

void DoorVisual::OnFirstFrame() {
  Door* door = _door.Get();
  if (!door || !door->doorData) return;  // the door reported its missing data when created
  UpdateDoorVisual(door->doorData->header, 0.0f, door->GetShownValue(), door->doorData->isIconEnabled);
}

void DoorVisual::UpdateDoorVisual(const std::string& header, float increaseRate, float shownValue, bool enableIcon) {
  // Looked up again, so settings that were missing in OnCreated are picked up here.
  _doorSettings = LoadSettings();
  if (Engine::TextLabel3D* title = headerTMP.Get()) title->text = header;
  SetText(increaseRateTMP, increaseRate);
  SetText(shownValueTMP, shownValue);
  if (Engine::Renderer* icon = _spriteRenderer.Get()) icon->SetEnabled(enableIcon);
  // Icon and header exclude each other; the rate shows only without the icon and with
  // showIncreaseRate set.
  if (Engine::TextLabel3D* title = headerTMP.Get()) title->SetEnabled(!enableIcon);
  if (Engine::TextLabel3D* rate = increaseRateTMP.Get()) rate->SetEnabled(!enableIcon && showIncreaseRate);
  UpdateMaterials(shownValue);
}

void DoorVisual::OnDamageTaken(float value) {
  SetText(shownValueTMP, value);
  UpdateMaterials(value);
}

void DoorVisual::UpdateMaterials(float value) {
  const DoorSettings* settings = _doorSettings;
  if (!settings) return;  // no DoorSettings in the module registry: the door keeps its look
  // Zero counts as red: 0.5 gives green, 0 and -3 give red.
  const bool green = value > 0.0f;
  const MaterialAsset* main = green ? settings->greenDoorMain : settings->redDoorMain;
  const MaterialAsset* background = green ? settings->greenDoorBackground : settings->redDoorBackGround;
  for (const auto& part : opaqueParts) SetMaterial(part.Get(), main);
  SetMaterial(fadeBackgroundMesh.Get(), background);
}

}  // namespace Zephlark::Game
