/*
 * Logs a warning that names its own object, then has the world destroy that object.
 */
#include "framework/utility/destroy_on_init.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/core/debug_logger.h"

namespace Zephlark::Orlimo {

void DestroyOnInit::PerformAction() {
  // Fetched before the destruction, while this component and the object's name can still be read.
  Engine::GameObject& go = gameObject();
  Engine::World& world = go.world();
  DebugLogger::Warning("DestroyOnInit: destroying '" + go.name() + (immediate ? "' at once" : "' at the end of the frame"));
  if (immediate) {
    world.DestroyImmediate(&go);  // this component is gone after this line
  } else {
    world.Destroy(&go);
  }
}

}  // namespace Zephlark::Orlimo
