/*
 * Runs the menu's life: wiring its panels, showing and hiding it, and handling typed commands.
 * OnCreated binds everything before it opens the menu, and OnDestroyed undoes those bindings. The
 * close button and the level jumper's request both end in CloseMenu. The canvas group's alpha is
 * the only record of whether the menu is open.
 */
#include "devtools/cheats/cheat_menu.h"

#include "devtools/cheats/approximately.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/core/debug_logger.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game::Cheats {

using namespace Orlimo;

void CheatMenu::OnCreated() {
  _canvasGroup = gameObject().GetComponent<Engine::CanvasGroup>();
  if (!_canvasGroup.Get()) {
    DebugLogger::Warning("CheatMenu: '" + name() + "' has no canvas group, so it can be neither shown nor hidden");
  }
  if (Timekeeper* t = timekeeper.Get()) t->HandleSubscription();
  if (CheatLevelLoader* loader = cheatLevelLoader.Get()) loader->Init();
  // Each of the three handles may be empty; an empty one is skipped.
  for (const auto& blocker : {ISAdBlocker, RVAdBlocker, ISAndRVAdBlocker}) {
    if (AddBlocker* b = blocker.Get()) b->Init();
  }
  Engine::Handle<CheatMenu> self(this);
  // Shared by the close button and the jumper. It captures a handle and resolves it at each call,
  // so it holds no raw pointer to the menu.
  auto close = [self] {
    if (CheatMenu* menu = self.Get()) menu->CloseMenu();
  };
  if (Engine::Button* button = closeButton.Get()) _closeListener = button->onClick.AddListener(close);
  if (CheatLevelLoader* loader = cheatLevelLoader.Get()) _levelLoadListener = loader->LevelLoadRequestedAction.Add(close);
  world().DontDestroyOnLoad(gameObject());
  // Comes last, once the panels are filled and bound. The game is therefore paused from the moment
  // the menu is created.
  OpenMenu();
}

void CheatMenu::OnDestroyed() {
  if (Timekeeper* t = timekeeper.Get()) t->HandleUnSubscription();
  if (CheatLevelLoader* loader = cheatLevelLoader.Get()) {
    loader->HandleUnSubscription();
    // Removes only the menu's own listener; others on the jumper's list stay.
    loader->LevelLoadRequestedAction.Remove(_levelLoadListener);
  }
  for (const auto& blocker : {ISAdBlocker, RVAdBlocker, ISAndRVAdBlocker}) {
    if (AddBlocker* b = blocker.Get()) b->HandleUnSubscription();
  }
  if (Engine::Button* button = closeButton.Get()) button->onClick.RemoveListener(_closeListener);
  _closeListener = 0;
  _levelLoadListener = 0;
}

void CheatMenu::OnEnabled() {
  // Tied to being enabled and not to creation, so a disabled menu ignores commands. OnDisabled
  // must name the same method and object to remove it.
  EventBus<CommandEvent>::AddListener(EventListener<CommandEvent>::Of<&CheatMenu::OnCommand>(this));
}

void CheatMenu::OnDisabled() {
  EventBus<CommandEvent>::RemoveListener(EventListener<CommandEvent>::Of<&CheatMenu::OnCommand>(this));
}

void CheatMenu::OpenMenu() {
  if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->alpha = 1.0f;
    group->blocksRaycasts = true;
    group->interactable = true;
  }
  if (CheatCurrentLevelInfoHandler* info = currentLevelInfoHandler.Get()) info->UpdateInfoLabel();
  EventBus<CheatMenuOpenedEvent>::Emit(this, CheatMenuOpenedEvent{});
  world().time().SetTimeScale(0.0f);
}

void CheatMenu::CloseMenu() {
  if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;
  }
  EventBus<CheatMenuClosedEvent>::Emit(this, CheatMenuClosedEvent{});
  // Sets 1 whatever the scale was before the menu opened.
  world().time().SetTimeScale(1.0f);
}

bool CheatMenu::IsMenuOpen() const {
  const Engine::CanvasGroup* group = _canvasGroup.Get();
  // Without a canvas group this is false even after OpenMenu. A half-faded group, at alpha 0.5,
  // counts as closed too.
  return group && Approximately(group->alpha, 1.0f);
}

void CheatMenu::OnCommand(EventSender, const CommandEvent& e) {
  // Only the first word counts and must match exactly: "clear now" clears, while " clear" starts
  // with an empty word and does nothing.
  if (e.parameters.empty() || e.parameters.front() != "clear") return;
  DebugLogger::Info("CheatMenu: clearing every saved entry");
  world().preferences().DeleteAll();
}

}  // namespace Zephlark::Game::Cheats
