#include "framework/parameters/game_parameter_table_tester.h"

#include <any>

#include "framework/core/debug_logger.h"
#include "framework/core/value_text.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Orlimo {

namespace {
EventListener<GameParamChangedEvent> ChangedListener(GameParameterTableTest* tester) {
  return EventListener<GameParamChangedEvent>::Of<&GameParameterTableTest::OnGameParamChanged>(tester);
}
}  // namespace

void GameParameterTableTest::OnEnabled() { EventBus<GameParamChangedEvent>::AddListener(ChangedListener(this)); }

// Unsubscribing here keeps a disabled or re-enabled bench from logging each change twice.
void GameParameterTableTest::OnDisabled() { EventBus<GameParamChangedEvent>::RemoveListener(ChangedListener(this)); }

void GameParameterTableTest::OnGameParamChanged(EventSender, const GameParamChangedEvent& e) {
  DebugLogger::Info("Game Parameter changed " + e.parameterName + ":" + ValueText(e.value));
}

void GameParameterTableTest::Increment() {
  int current = 0;
  // Answered during the emission, so `current` is ready on the next line.
  EventBus<GameParamRequestEvent>::Emit(this, GameParamRequestEvent(intParamNameForIncrement, [&current](const std::any& answer) {
                                          if (const int* value = std::any_cast<int>(&answer)) current = *value;
                                        }));
  EventBus<GameParamChangeRequestEvent>::Emit(this, GameParamChangeRequestEvent(intParamNameForIncrement, current + 1));
}

}  // namespace Zephlark::Orlimo
