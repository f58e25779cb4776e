/*
 * Takes a snapshot of the active loader's indices and the level's name and writes it into three
 * labels. Nothing here follows later loads, so the caller has to ask again; CheatMenu does so each
 * time it opens.
 */
#include "devtools/cheats/cheat_current_level_info_handler.h"

#include "framework/core/debug_logger.h"
#include "framework/utility/text_format.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Game::Cheats {

using namespace Orlimo;

void CheatCurrentLevelInfoHandler::UpdateInfoLabel() {
  LevelServiceLocator& locator = LevelServiceLocator::Instance();
  const ILevelLoader* loader = locator.ActiveLoader();
  if (!loader) {
    DebugLogger::Warning("CheatCurrentLevelInfoHandler: no level loader is registered, so there is no level to show");
    return;
  }
  const int index = loader->CurrentLevelIndex();
  const int virtualIndex = loader->VirtualCurrentLevelIndex();
  // Before the first load the index is -1, which names no level.
  const ILevelDatabase* database = locator.ActiveDatabase();
  // Without a database only the name is empty: both indices are still shown, so before the first
  // load the default format gives "Level index: -1".
  const std::string levelName =
      database && index >= 0 && index < database->LevelCount() ? database->Item(index).Name() : std::string();

  if (Engine::Text* t = currentVirtualLevelIndexText.Get()) t->text = Format(currentVirtualLevelIndexFormat, virtualIndex);
  if (Engine::Text* t = currentLevelIndexText.Get()) t->text = Format(currentLevelIndexFormat, index);
  if (Engine::Text* t = currentLevelNameText.Get()) t->text = Format(currentLevelNameFormat, levelName);
}

}  // namespace Zephlark::Game::Cheats
