/*
 * Asks the locator on every call instead of caching, so callers get the loader active at that
 * moment. A null becomes an exception whose text begins with the caller's name.
 */
#include "game/flow/level_services.h"

#include <string>

#include "framework/core/orlimo_exception.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Game {

Orlimo::ILevelLoader& ActiveLevelLoader(std::string_view who) {
  Orlimo::ILevelLoader* loader = Orlimo::LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    throw Orlimo::OrlimoCommonException(std::string(who) +
                                        ": No level loader is registered on the LevelServiceLocator! Make sure a "
                                        "level loader is listed on the ModuleRegistry after the LevelServiceLocator.");
  }
  return *loader;
}

}  // namespace Zephlark::Game
