/*
 * Lists the active level database in a drop-down and reads back the text of the chosen entry.
 */
#include "devtools/cheats/level_dropdown.h"

#include <vector>

#include "engine/ui/dropdown.h"
#include "framework/core/debug_logger.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Game::Cheats {

void FillWithLevelNames(Engine::Dropdown& dropdown, const std::string& who) {
  // Clearing comes before the database check, so names from an earlier fill do not stay when no
  // database is found.
  dropdown.ClearOptions();
  Orlimo::ILevelDatabase* database = Orlimo::LevelServiceLocator::Instance().ActiveDatabase();
  if (!database) {
    Orlimo::DebugLogger::Warning(who + ": no level database is registered, so the level list is empty");
    return;
  }
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(database->LevelCount()));
  for (int i = 0; i < database->LevelCount(); ++i) names.push_back(database->Item(i).Name());
  dropdown.AddOptions(names);
  dropdown.RefreshShownValue();
}

const std::string* SelectedOptionText(const Engine::Dropdown& dropdown) {
  // value() is used as an index below, so an empty list has to leave first.
  if (dropdown.OptionCount() == 0) return nullptr;
  return &dropdown.options()[static_cast<size_t>(dropdown.value())].text;
}

}  // namespace Zephlark::Game::Cheats
