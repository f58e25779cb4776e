/*
 * Keeps a chosen level index in step with a drop-down and turns two buttons into writes on the
 * active level database. Init binds the controls, fills the list, then takes the index and the
 * label from the result. A press goes through the subclass's virtual method, which can pass its
 * relation back to the SetRelationOn methods here. The database is looked up at every write and
 * not kept. The static switches stand apart: they use no instance state and write to the parameter
 * table.
 */
#include "devtools/cheats/add_blocker.h"

#include "devtools/cheats/level_dropdown.h"
#include "framework/core/debug_logger.h"
#include "framework/events/interface_bus.h"
#include "framework/parameters/game_parameter_table.h"
#include "framework/utility/text_format.h"
#include "levels/level_service_locator.h"
#include "ops/i_advertisement.h"

namespace Zephlark::Game::Cheats {

using namespace Orlimo;

namespace {
void SetAdSwitch(const char* paramName, bool isActive) {
  GameParameterTable* table = InterfaceBus<GameParameterTable>::Get();
  if (!table) {
    DebugLogger::Warning(std::string("AddBlocker: no game parameter table is registered, so ") + paramName +
                         " cannot be set");
    return;
  }
  table->SetValue(paramName, isActive ? 1 : 0);
}
}  // namespace

void AddBlocker::Init() {
  HandleSubscription();
  Engine::Dropdown* dropdown = levelsDropdown.Get();
  if (!dropdown) return;
  FillWithLevelNames(*dropdown, name());
  // Read straight from the filled drop-down, so the index matches it even if no change is reported
  // while filling.
  SelectedLevelIndex = dropdown->value();
  if (const std::string* text = SelectedOptionText(*dropdown)) ShowSelected(*text);
}

void AddBlocker::HandleSubscription() {
  if (!_bindings.empty()) return;
  _bindings.OnValueChanged(levelsDropdown.Get(), this, &AddBlocker::OnDropdownValueChanged);
  _bindings.OnClick(blockAdAllLevelsButton.Get(), this, &AddBlocker::BlockAllLevelsClicked);
  _bindings.OnClick(blockAdSelectedLevelButton.Get(), this, &AddBlocker::BlockSelectedLevelClicked);
}

void AddBlocker::HandleUnSubscription() { _bindings.Clear(); }

void AddBlocker::OnDropdownValueChanged(int newValue) {
  // Stored before the range check, so an index without an option is kept here. The label then
  // stays as it was, and SetRelationOnSelectedLevel checks the index again.
  SelectedLevelIndex = newValue;
  Engine::Dropdown* dropdown = levelsDropdown.Get();
  if (!dropdown || newValue < 0 || newValue >= dropdown->OptionCount()) return;
  ShowSelected(dropdown->options()[static_cast<size_t>(newValue)].text);
}

void AddBlocker::ShowSelected(const std::string& levelName) {
  if (Engine::Text* label = blockSelectedLabel.Get()) label->text = Format(blockSelectedTextFormat, levelName);
}

void AddBlocker::SetRelationOnSelectedLevel(LevelAdRelation relation) {
  ILevelDatabase* database = LevelServiceLocator::Instance().ActiveDatabase();
  // With 8 levels, 0 to 7 pass, while -1 and 8 only log the warning.
  if (!database || SelectedLevelIndex < 0 || SelectedLevelIndex >= database->LevelCount()) {
    DebugLogger::Warning(name() + ": there is no level " + std::to_string(SelectedLevelIndex) + " to block ads on");
    return;
  }
  database->Item(SelectedLevelIndex).SetLevelAdRelation(relation);
}

void AddBlocker::SetRelationOnAllLevels(LevelAdRelation relation) {
  ILevelDatabase* database = LevelServiceLocator::Instance().ActiveDatabase();
  if (!database) {
    DebugLogger::Warning(name() + ": no level database is registered, so no level's ads can be blocked");
    return;
  }
  // An empty database passes the check above and writes nothing, without a warning.
  for (int i = 0; i < database->LevelCount(); ++i) database->Item(i).SetLevelAdRelation(relation);
}

void AddBlocker::SetInterstitialAdsActive(bool isActive) {
  SetAdSwitch(Common::IAdvertisement::INT_AD_ENABLE_PARAM_NAME, isActive);
}
void AddBlocker::SetRewardedAdsActive(bool isActive) {
  SetAdSwitch(Common::IAdvertisement::REWARDED_AD_ENABLE_PARAM_NAME, isActive);
}
void AddBlocker::SetBannerAdsActive(bool isActive) {
  SetAdSwitch(Common::IAdvertisement::BANNER_AD_ENABLE_PARAM_NAME, isActive);
}

}  // namespace Zephlark::Game::Cheats
