/*
 * Turns the active loader's zero-based virtual index into a one-based label, so 41 shows as Level
 * 42; an unset text is logged and nothing is written.
 */
#include "game/flow/level_view.h"

#include <string>

#include "framework/core/debug_logger.h"
#include "framework/utility/text_format.h"
#include "game/flow/level_services.h"

namespace Zephlark::Game {

void LevelView::OnLevelStart() {
  const int levelNumber = ActiveLevelLoader("LevelView").VirtualCurrentLevelIndex() + 1;
  Engine::Text* text = levelText.Get();
  if (!text) {
    Orlimo::DebugLogger::Error("LevelView: no level text is set on '" + name() + "'");
    return;
  }
  text->text = Orlimo::Format("Level {0}", levelNumber);
}

}  // namespace Zephlark::Game
