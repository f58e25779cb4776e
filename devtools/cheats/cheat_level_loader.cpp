/*
 * Turns the jumper's buttons into calls on the active level loader. Each load method first makes
 * sure that it can go ahead, then invokes LevelLoadRequestedAction, and only then asks for the
 * load. The drop-down drives the info label, and its current value is read again when the selected
 * level is loaded.
 */
#include "devtools/cheats/cheat_level_loader.h"

#include "devtools/cheats/level_dropdown.h"
#include "framework/core/null_reference_error.h"
#include "framework/utility/text_format.h"
#include "levels/level_service_locator.h"
#include "levels/progression_manager.h"

namespace Zephlark::Game::Cheats {

using namespace Orlimo;

namespace {
// Throws instead of returning null. The load methods call it before LevelLoadRequestedAction, so
// without a loader the listeners are not told of a load that cannot happen.
ILevelLoader& ActiveLoader() {
  ILevelLoader* loader = LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    throw NullReferenceError(
        "CheatLevelLoader: no level loader is registered with the LevelServiceLocator, so no level can be loaded");
  }
  return *loader;
}
}  // namespace

void CheatLevelLoader::Init() {
  HandleSubscription();
  Engine::Dropdown* dropdown = levelsDropdown.Get();
  if (!dropdown) return;
  FillWithLevelNames(*dropdown, "CheatLevelLoader");
  if (const std::string* text = SelectedOptionText(*dropdown)) UpdateLevelLoadInfoText(*text);
}

void CheatLevelLoader::HandleSubscription() {
  if (!_bindings.empty()) return;
  _bindings.OnValueChanged(levelsDropdown.Get(), this, &CheatLevelLoader::OnDropdownValueChanged);
  _bindings.OnClick(reloadCurrentLevelButton.Get(), this, &CheatLevelLoader::ReloadCurrentLevel);
  _bindings.OnClick(loadNextLevelButton.Get(), this, &CheatLevelLoader::LoadNextLevel);
  _bindings.OnClick(loadSelectedLevelButton.Get(), this, &CheatLevelLoader::LoadSelectedLevel);
}

void CheatLevelLoader::HandleUnSubscription() { _bindings.Clear(); }

void CheatLevelLoader::OnDropdownValueChanged(int newValue) {
  Engine::Dropdown* dropdown = levelsDropdown.Get();
  if (!dropdown || newValue < 0 || newValue >= dropdown->OptionCount()) return;
  UpdateLevelLoadInfoText(dropdown->options()[static_cast<size_t>(newValue)].text);
}

void CheatLevelLoader::UpdateLevelLoadInfoText(const std::string& levelName) {
  if (Engine::Text* label = levelLoadInfoText.Get()) label->text = Format(levelLoadInfoTextFormat, levelName);
}

void CheatLevelLoader::LoadNextLevel() {
  ILevelLoader& loader = ActiveLoader();
  LevelLoadRequestedAction.Invoke();
  // Recorded before the load, while the level being left is still the current one. Swapping the
  // two calls would record the wrong level.
  ProgressionManager::Instance().HandleLevelComplete(true);
  loader.LoadNextLevel();
}

void CheatLevelLoader::LoadSelectedLevel() {
  Engine::Dropdown* dropdown = levelsDropdown.Get();
  if (!dropdown || dropdown->OptionCount() == 0) return;
  ILevelLoader& loader = ActiveLoader();
  LevelLoadRequestedAction.Invoke();
  // The option's position is used as the level index, so the options must stay in database order.
  // Choosing option 6 ends with index 6 and virtual index 6.
  loader.LoadLevelWithIndex(dropdown->value(), std::nullopt, true);
}

void CheatLevelLoader::ReloadCurrentLevel() {
  ILevelLoader& loader = ActiveLoader();
  LevelLoadRequestedAction.Invoke();
  loader.ReloadCurrentLevel();
}

}  // namespace Zephlark::Game::Cheats
