#include "game/flow/level_success_menu.h"

#include "framework/core/debug_logger.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/flow/menu_manager.h"
#include "game/flow/level_services.h"
#include "levels/progression_manager.h"

namespace Zephlark::Game {

using namespace Orlimo;

void LevelSuccessMenu::OnOpen() {
  _nextLevelPending = false;
  if (_buttonListener != 0) return;  // already bound: one listener, however often it opens
  Engine::Button* button = toNextLevelButtons.Get();
  if (!button) {
    DebugLogger::Error("LevelSuccessMenu: no next-level button is set on '" + name() + "', so the next level cannot be started");
    return;
  }
  _boundButton = button;
  // By handle: a press that reaches a menu already destroyed (its level unloading) does nothing.
  Engine::Handle<LevelSuccessMenu> self(this);
  _buttonListener = button->onClick.AddListener([self] {
    if (LevelSuccessMenu* menu = self.Get()) menu->OnToNextLevelButtonClicked();
  });
}

void LevelSuccessMenu::OnClose() {
  if (_buttonListener == 0) return;
  if (Engine::Button* button = _boundButton.Get()) button->onClick.RemoveListener(_buttonListener);
  _buttonListener = 0;
  _boundButton.Reset();
}

void LevelSuccessMenu::OnToNextLevelButtonClicked() {
  ILevelLoader& loader = ActiveLevelLoader("LevelSuccessMenu");
  if (loader.IsLoading() || _nextLevelPending) return;
  EventBus<NextLevelRequestedEvent>::Emit(this, NextLevelRequestedEvent{});
  // Recorded before the load, so a relaunch resumes after this level.
  ProgressionManager::Instance().HandleLevelComplete(true, 0);
  MenuManager* manager = MenuManager::Instance();
  if (closeSeconds > 0.0f && manager && manager->ActiveMenu() == this) {
    // The screen fades out first (its button already unbound); OnClosed loads the next level.
    _nextLevelPending = true;
    manager->CloseMenu(this);
    return;
  }
  loader.LoadNextLevel();
}

void LevelSuccessMenu::OnClosed() {
  if (!_nextLevelPending || IsBeingDestroyed(*this)) return;
  _nextLevelPending = false;
  ILevelLoader& loader = ActiveLevelLoader("LevelSuccessMenu");
  if (!loader.IsLoading()) loader.LoadNextLevel();
}

}  // namespace Zephlark::Game
