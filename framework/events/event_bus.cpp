/*
 * Builds and writes the buses' log entries outside the template, so the EventBus instantiations
 * share this code.
 */
#include "framework/events/event_bus.h"

namespace Zephlark::Orlimo::detail {

void LogEventEmission(const std::string& typeName, int listenerCount, const std::string* summary) {
  std::string text = typeName + ": Emitting to " + std::to_string(listenerCount) + " listeners\n";
  // A null summary leaves just the header line, which ends in a newline either way.
  if (summary) text += *summary;
  DebugLogger::Write(Engine::LogSeverity::Info, text);
}

void LogListenerError(const char* message) { DebugLogger::Write(Engine::LogSeverity::Error, message); }

}  // namespace Zephlark::Orlimo::detail
