#include "game/plinko/plinko_slot.h"

#include "engine/assets/template_registry.h"
#include <optional>

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/standins/drop_target.h"
#include "engine/standins/text_label_3d.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/debug_logger.h"
#include "framework/events/event_bus.h"
#include "framework/events/plinko_economy_events.h"
#include "framework/prefs/preference_entry_int.h"
#include "framework/prefs/stored_value_check.h"
#include "game/plinko/plinko_sack.h"
#include "game/plinko/plinko_settings.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Game {

namespace {

// The player's level number (1 for the first level); 1 when no level loader is registered.
int CurrentLevelNumber() {
  Orlimo::LevelServiceLocator* locator = Orlimo::LevelServiceLocator::TryGetInstance();
  Orlimo::ILevelLoader* loader = locator ? locator->ActiveLoader() : nullptr;
  if (!loader) {
    Orlimo::DebugLogger::Warning("PlinkoSlot: no level loader is registered; slots open as on the first level");
    return 1;
  }
  return loader->VirtualCurrentLevelIndex() + 1;
}

}  // namespace

std::string PlinkoSlot::LockedText(int openAtLevel) { return "Lvl " + std::to_string(openAtLevel); }

void PlinkoSlot::OnCreated() {
  // The board's own settings when the slot stands on one: while the next level is built the one
  // it replaces may still be the scene's instance.
  PlinkoSettings* settings = GetComponentInParent<PlinkoSettings>(true);
  _plinkoSettings = Engine::Handle<PlinkoSettings>(settings ? settings : PlinkoSettings::Instance());
  _isOpened = openAtLevel == 0 || CurrentLevelNumber() >= openAtLevel;
  _slotKey = KeyFor(transform().GetSiblingIndex());
  if (Engine::TextLabel3D* label = levelTMP.Get()) {
    label->text = LockedText(openAtLevel);
    if (_isOpened) label->gameObject().SetActive(false);
  }
  const int stored = SackLevelOnThisSlot();
  if (!_isOpened) return;
  if (stored >= 0) {
    CreateSack(stored);
  } else if (PlinkoSack* spare = BuildSack()) {
    // An empty open slot keeps a sack ready, made with the level, for the one bought into it.
    spare->Init(0, *this);
    KeepSpare(*spare);
  }
}

void PlinkoSlot::OnEnabled() {
  auto* target = GetComponent<Engine::DropTarget>();
  if (!target) return;
  _dropTarget = Engine::Handle<Engine::DropTarget>(target);
  _dropListener = target->dropped().Add(
      [this](Engine::GameObject& dropped, const Engine::Finger& finger) { HandleDeploy(dropped, finger); });
}

void PlinkoSlot::OnDisabled() {
  // A listener of 0 means no subscription, so a slot that found no drop target has nothing to
  // remove.
  if (Engine::DropTarget* target = _dropTarget.Get(); target && _dropListener != 0) target->dropped().Remove(_dropListener);
  _dropListener = 0;
}

PlinkoSack* PlinkoSlot::Sack() const { return _sack.Get(); }

bool PlinkoSlot::CanAddNewSack() const { return !_sack.IsAlive() && _isOpened; }

int PlinkoSlot::SackLevelOnThisSlot() const {
  Orlimo::PreferenceEntryInt entry(_slotKey, -1);
  if (!entry.HasValue()) entry.SetValue(-1);
  const int stored = entry.Value();
  const int level = Orlimo::CheckedStoredInt(_slotKey, stored, -1, MaxSackLevel, -1);
  // Stored back once, so the warning is not repeated at every read.
  if (level != stored) entry.SetValue(level);
  return level;
}

void PlinkoSlot::SetSackLevelOnThisSlot(int level) { Orlimo::PreferenceEntryInt(_slotKey, -1).SetValue(level); }

PlinkoSack* PlinkoSlot::BuildSack() {
  PlinkoSettings* settings = _plinkoSettings.Get();
  if (!settings) settings = PlinkoSettings::Instance();
  if (!settings || settings->sackPrefab.empty()) {
    world().log().Error("PlinkoSlot on '" + name() + "': the plinko settings name no sack template");
    return nullptr;
  }
  Engine::Transform* parent = sackParent.Get() ? sackParent.Get() : &transform();
  Engine::World& w = world();
  Engine::GameObject* go =
      w.Service<Engine::TemplateRegistry>().Instantiate(w, settings->sackPrefab, parent, settings->sackPrefabTuning.get());
  if (!go) return nullptr;
  go->transform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto* sack = go->GetComponent<PlinkoSack>();
  if (!sack) {
    w.log().Error("PlinkoSlot on '" + name() + "': template \"" + settings->sackPrefab + "\" has no PlinkoSack");
    w.Destroy(go);
    return nullptr;
  }
  return sack;
}

void PlinkoSlot::CreateSack(int level) {
  PlinkoSack* sack = _spare.Get();
  if (sack) {
    _spare.Reset();
    sack->gameObject().SetActive(true);
  } else {
    sack = BuildSack();
    if (!sack) return;
  }
  _sack = Engine::Handle<PlinkoSack>(sack);
  sack->Init(level, *this);
}

void PlinkoSlot::KeepSpare(PlinkoSack& sack) {
  if (PlinkoSack* old = _spare.Get(); old && old != &sack) world().Destroy(&old->gameObject());
  sack.PutAway();
  _spare = Engine::Handle<PlinkoSack>(sack);
}

PlinkoSack* PlinkoSlot::Spare() const { return _spare.Get(); }

PlinkoSettings* PlinkoSlot::Settings() const {
  PlinkoSettings* settings = _plinkoSettings.Get();
  return settings ? settings : PlinkoSettings::Instance();
}

void PlinkoSlot::ChangeSackLevel(int level) {
  SetSackLevelOnThisSlot(level);
  PlinkoSack* sack = _sack.Get();
  if (!sack) {
    if (_isOpened) CreateSack(SackLevelOnThisSlot());
    return;
  }
  sack->ChangeLevel(SackLevelOnThisSlot());
}

void PlinkoSlot::ShakeLock() {
  Engine::TextLabel3D* label = levelTMP.Get();
  if (!label) return;
  // The lock and its "opens at" lines shake sideways, so a sack sent home from here reads as
  // refused rather than lost.
  auto& tweens = world().Service<Engine::TweenManager>();
  tweens.Kill(label->transform(), true);
  tweens.PunchPosition(label->transform(), glm::vec3(LockShake, 0.0f, 0.0f), LockShakeSeconds, 10, 0.5f);
  ++_refusedDrops;
}

void PlinkoSlot::UnBindSack() {
  SetSackLevelOnThisSlot(-1);
  _sack.Reset();
}

void PlinkoSlot::HandleDeploy(Engine::GameObject& dropped, const Engine::Finger&) {
  PlinkoSack* droppedSack = dropped.GetComponent<PlinkoSack>();
  if (!droppedSack) return;
  bool merged = false;
  PlinkoSack* mine = _sack.Get();
  // Both slots of a move, merge or swap change in one commit: a crash never leaves the sack in
  // both (sacks worth more than those bought) nor in neither.
  std::optional<Engine::PreferenceStore::Batch> batch(std::in_place, world().preferences());
  if (!_isOpened) {
    droppedSack->SetToDefaultPosition();
    ShakeLock();
  } else if (!mine) {
    // The sack moves here: a new one of its level, and the old one goes (emptying its slot).
    ChangeSackLevel(droppedSack->Level());
    droppedSack->DestroySack();
  } else if (mine == droppedSack) {
    droppedSack->SetToDefaultPosition();
  } else if (mine->Level() == droppedSack->Level() && mine->Level() >= MaxSackLevel) {
    droppedSack->SetToDefaultPosition();  // no level above the highest
  } else if (mine->Level() == droppedSack->Level()) {
    ChangeSackLevel(mine->Level() + 1);
    droppedSack->DestroySack();
    merged = true;
  } else {
    const int droppedLevel = droppedSack->Level();
    const int myLevel = mine->Level();
    const glm::vec3 droppedAt = droppedSack->transform().position();
    if (PlinkoSlot* origin = droppedSack->slot.Get()) origin->ChangeSackLevel(myLevel);
    ChangeSackLevel(droppedLevel);
    // A swap that reads as one: the dropped sack lands here (its level punches in), and the sack
    // that was here flies from the drop point back to the dragged sack's slot.
    droppedSack->SlideHomeFrom(droppedAt);
  }
  batch.reset();
  Orlimo::EventBus<Orlimo::PlinkoMergeTriedEvent>::Emit(this, Orlimo::PlinkoMergeTriedEvent(merged));
}

}  // namespace Zephlark::Game
