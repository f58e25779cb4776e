/*
 * Checks once, on the first frame: the loader's virtual index counts from 0, so only index 0 keeps
 * the object.
 */
#include "game/flow/first_level_only.h"

#include "engine/core/game_object.h"
#include "game/flow/level_services.h"

namespace Zephlark::Game {

void FirstLevelOnly::OnFirstFrame() {
  const int levelNumber = ActiveLevelLoader("FirstLevelOnly").VirtualCurrentLevelIndex() + 1;
  if (levelNumber != 1) gameObject().SetActive(false);
}

}  // namespace Zephlark::Game
