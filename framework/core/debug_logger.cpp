/*
 * Sends a line to the current world's log, or to stderr without one.
 */
#include "framework/core/debug_logger.h"

#include <cstdio>

#include "engine/core/world.h"

namespace Zephlark::Orlimo {

void DebugLogger::Write(Engine::LogSeverity severity, std::string_view text) {
  if (Engine::World* world = Engine::World::Current()) {
    world->log().Write(severity, text);
    return;
  }
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", Engine::ToString(severity), static_cast<int>(text.size()), text.data());
}

}  // namespace Zephlark::Orlimo
