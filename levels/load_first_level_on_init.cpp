/*
 * Looks up the active loader when the action runs, not earlier, and asks it for the first level; a
 * missing loader throws before anything is loaded.
 */
#include "levels/load_first_level_on_init.h"

#include "framework/core/orlimo_exception.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Orlimo {

void LoadFirstLevelOnInit::PerformAction() {
  ILevelLoader* loader = LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    throw OrlimoCommonException(
        "LoadFirstLevelOnInit: No level loader is registered with the LevelServiceLocator. Make sure the module "
        "registry lists a level loader after the LevelServiceLocator.");
  }
  loader->LoadFirstLevel();
}

}  // namespace Zephlark::Orlimo
