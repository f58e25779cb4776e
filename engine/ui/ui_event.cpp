/*
 * Logs a listener's exception as an error; with no current world the message is dropped.
 */
#include "engine/ui/ui_event.h"

#include <string>

#include "engine/core/world.h"

namespace Engine::detail {

void ReportUiListenerException(const char* what) {
  if (World* world = World::Current()) world->log().Error(std::string("Exception in a UI listener: ") + what);
}

}  // namespace Engine::detail
