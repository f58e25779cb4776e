/*
 * Runs the debug menu's life and its button operations. OnCreated saves and zeroes the time scale
 * if asked, then emits the opened event; OnFirstFrame fills the level list; OnDestroyed undoes the
 * pause and emits the closed event. The level operations fetch the loader through ActiveLoader at
 * each press and do nothing but log when there is none. The visibility flag is static, so it
 * outlives a single menu.
 */
#include "devtools/debug/debug_menu.h"

#include <string>

#include "devtools/number_parsing.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "framework/core/debug_logger.h"
#include "framework/core/static_state.h"
#include "framework/events/devtools_events.h"
#include "framework/events/event_bus.h"
#include "levels/level_service_locator.h"
#include "levels/progression_manager.h"

namespace Zephlark::Game {

bool DebugMenu::uiEnabled = true;

namespace {

// Registered when the program starts, so every ResetStaticState() shows the UI again.
const bool UiEnabledResetRegistered = (Orlimo::RegisterStaticReset([] { DebugMenu::uiEnabled = true; }), true);

// The buses need their configuration module; a menu torn down with the run announces nothing.
bool CanAnnounce() { return Orlimo::EventBusConfigModule::TryGetInstance() != nullptr; }

// Walks up the parents from child, starting with child itself, so a canvas on the root object
// counts as inside.
bool IsInside(const Engine::Transform& child, const Engine::Transform& root) {
  for (const Engine::Transform* t = &child; t; t = t->parent()) {
    if (t == &root) return true;
  }
  return false;
}

}  // namespace

void DebugMenu::OnCreated() {
  (void)UiEnabledResetRegistered;
  canvas = GetComponent<Engine::Canvas>();
  if (!canvas) Orlimo::DebugLogger::Error("DebugMenu: " + name() + " carries no Canvas, so none of it is drawn");
  if (pauseGame) {
    // Saved before the scale is zeroed, since OnDestroyed writes this value back. pauseGame must
    // keep its value in between: turned on later, it would make OnDestroyed restore the default of
    // 1.
    oldTimeScale = world().time().timeScale();
    world().time().SetTimeScale(0.0f);
  }
  if (CanAnnounce()) {
    Orlimo::EventBus<Orlimo::DebugMenuOpenedEvent>::Emit(this, Orlimo::DebugMenuOpenedEvent(Engine::Handle<DebugMenu>(this)));
  }
}

void DebugMenu::OnFirstFrame() {
  Engine::Dropdown* dropdown = levelDropdown.Get();
  if (!dropdown) return;
  Orlimo::ILevelDatabase* database = Orlimo::LevelServiceLocator::Instance().ActiveDatabase();
  if (!database) {
    Orlimo::DebugLogger::Error("DebugMenu: No active level database; the level list stays empty");
    return;
  }
  std::vector<std::string> numbers;
  // A negative count cast to size_t would become a huge reservation, so it is raised to 0 first;
  // the loop below then adds nothing.
  numbers.reserve(static_cast<size_t>(std::max(database->LevelCount(), 0)));
  for (int i = 1; i <= database->LevelCount(); ++i) numbers.push_back(std::to_string(i));
  // Replaces whatever options the drop-down was built with; without a database the function has
  // returned by now and they stay.
  dropdown->ClearOptions();
  dropdown->AddOptions(numbers);
  dropdown->RefreshShownValue();
}

Orlimo::ILevelLoader* DebugMenu::ActiveLoader(const char* operation) const {
  Orlimo::ILevelLoader* loader = Orlimo::LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) Orlimo::DebugLogger::Error(std::string("DebugMenu: No active level loader; ") + operation + " skipped");
  return loader;
}

void DebugMenu::LoadNextLevel() {
  // The loader is checked before the level is recorded as complete, so a press that cannot move on
  // leaves the progression untouched.
  Orlimo::ILevelLoader* loader = ActiveLoader("LoadNextLevel");
  if (!loader) return;
  Orlimo::ProgressionManager::Instance().HandleLevelComplete(true, 0);
  loader->LoadNextLevel();
}

void DebugMenu::ReloadCurrentLevel() {
  if (Orlimo::ILevelLoader* loader = ActiveLoader("ReloadCurrentLevel")) loader->ReloadCurrentLevel();
}

void DebugMenu::LoadLevelWithIndex() {
  Engine::Dropdown* dropdown = levelDropdown.Get();
  if (!dropdown || dropdown->OptionCount() == 0) return;
  const std::string& text = dropdown->options()[static_cast<size_t>(dropdown->value())].text;
  // The level comes from the option's text, not its position, so a menu with a shortened or
  // reordered list still loads what it shows: "7" becomes index 6.
  std::optional<int> number = ParseWholeNumber(text);
  if (!number) {
    Orlimo::DebugLogger::Error("DebugMenu: Level option \"" + text + "\" is not a level number");
    return;
  }
  if (Orlimo::ILevelLoader* loader = ActiveLoader("LoadLevelWithIndex")) {
    loader->LoadLevelWithIndex(*number - 1, std::nullopt, false);
  }
}

void DebugMenu::ToggleUI() {
  uiEnabled = !uiEnabled;
  for (Engine::Canvas* other : world().FindObjectsOfType<Engine::Canvas>()) {
    // A canvas nested in the menu draws part of the menu; hiding it would break the menu itself.
    if (IsInside(other->transform(), transform())) continue;
    // Sets the shared state on each canvas instead of flipping it, so canvases that were out of
    // step with each other end up alike.
    other->SetEnabled(uiEnabled);
  }
}

void DebugMenu::DeleteSaves() { world().preferences().DeleteAll(); }

// Restoring time and announcing the close are left to OnDestroyed, so they also happen when the
// menu is destroyed some other way.
void DebugMenu::CloseDebugMenu() { world().Destroy(&gameObject()); }

void DebugMenu::OnDestroyed() {
  if (pauseGame) world().time().SetTimeScale(oldTimeScale);
  if (CanAnnounce()) {
    Orlimo::EventBus<Orlimo::DebugMenuClosedEvent>::Emit(this, Orlimo::DebugMenuClosedEvent(Engine::Handle<DebugMenu>(this)));
  }
}

}  // namespace Zephlark::Game
