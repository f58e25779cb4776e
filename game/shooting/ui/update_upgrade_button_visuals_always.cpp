/*
 * Redraws the upgrade buttons on a timer. The created moment takes handles to them, and the first
 * frame either starts the endless Refresh routine or, at level index 0, shrinks the panel away. A
 * disable stops the routine and a later enable starts a new one.
 */
#include "game/shooting/ui/update_upgrade_button_visuals_always.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/core/orlimo_exception.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Game::UpgradeSystem::UI {

void UpdateUpgradeButtonVisualsAlways::OnCreated() {
  _upgradeButtons.clear();
  for (UpgradeButton* b : world().FindObjectsOfType<UpgradeButton>()) _upgradeButtons.emplace_back(b);
}

void UpdateUpgradeButtonVisualsAlways::OnFirstFrame() {
  _started = true;
  Orlimo::ILevelLoader* loader = Orlimo::LevelServiceLocator::Instance().ActiveLoader();
  if (loader == nullptr) {
    throw Orlimo::OrlimoCommonException(
        "UpdateUpgradeButtonVisualsAlways: no level loader is registered with the LevelServiceLocator, so the "
        "level number is unknown. Add a level loader to the module registry.");
  }
  if (loader->VirtualCurrentLevelIndex() != 0) {
    StartRoutine(Refresh());
  } else {
    transform().SetLocalScale(glm::vec3(0.0f));
  }
}

void UpdateUpgradeButtonVisualsAlways::OnEnabled() {
  // The first enable comes before the first frame, which starts the routine itself; without this
  // check two would run.
  if (_started) StartRoutine(Refresh());
}

void UpdateUpgradeButtonVisualsAlways::OnDisabled() { StopAllRoutines(); }

Engine::Routine UpdateUpgradeButtonVisualsAlways::Refresh() {
  while (true) {
    // Redraws before waiting, so a new routine shows fresh values at once. Destroyed buttons are
    // skipped.
    for (const auto& handle : _upgradeButtons) {
      if (UpgradeButton* b = handle.Get()) b->UpdateButtonVisual();
    }
    co_await Engine::WaitForSeconds(RefreshInterval);
  }
}

}  // namespace Zephlark::Game::UpgradeSystem::UI
