/*
 * Gathers the times of presses near one screen corner and, when enough fall close together and the
 * version check passes, opens the cheat menu. OnFrame stores and expires the times; OpenCheatMenu
 * builds the menu from its template at first and later reopens it through the stored handle. The
 * menu's opened and closed events switch this component off and on, so gathering stops while the
 * menu is up.
 */
#include "devtools/cheats/cheat_menu_creator.h"

#include <any>
#include <exception>

#include <glm/geometric.hpp>

#include "devtools/cheats/application_version.h"
#include "devtools/cheats/version.h"
#include "engine/assets/template_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "framework/core/debug_logger.h"
#include "framework/core/value_text.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "framework/parameters/game_parameter_table.h"

namespace Zephlark::Game::Cheats {

using namespace Orlimo;

void CheatMenuCreator::OnCreated() {
  world().DontDestroyOnLoad(gameObject());
  EventBus<CheatMenuOpenedEvent>::AddListener(
      EventListener<CheatMenuOpenedEvent>::Of<&CheatMenuCreator::OnCheatMenuOpened>(this));
  EventBus<CheatMenuClosedEvent>::AddListener(
      EventListener<CheatMenuClosedEvent>::Of<&CheatMenuCreator::OnCheatMenuClosed>(this));
}

void CheatMenuCreator::OnDestroyed() {
  // Removal names the same method and object as the registration did. Without it the bus would
  // still hold a listener for a destroyed creator.
  EventBus<CheatMenuOpenedEvent>::RemoveListener(
      EventListener<CheatMenuOpenedEvent>::Of<&CheatMenuCreator::OnCheatMenuOpened>(this));
  EventBus<CheatMenuClosedEvent>::RemoveListener(
      EventListener<CheatMenuClosedEvent>::Of<&CheatMenuCreator::OnCheatMenuClosed>(this));
}

// The listeners are tied to creation and not to being enabled, so a disabled creator still hears
// the menu close and can switch itself back on.
void CheatMenuCreator::OnCheatMenuOpened(EventSender, const CheatMenuOpenedEvent&) { SetEnabled(false); }
void CheatMenuCreator::OnCheatMenuClosed(EventSender, const CheatMenuClosedEvent&) { SetEnabled(true); }

void CheatMenuCreator::OnFrame() {
  const Engine::Input& input = world().Service<Engine::Input>();
  const float now = world().time().unscaledTime();
  if (input.GetMouseButtonDown(0) && glm::distance(input.mousePosition(), GetPivotPosition()) < radius) {
    _clickTimers.push_back(now);
    // The count is compared first, so the version check and its log lines run once when the count
    // is reached and not on every press.
    if (static_cast<int>(_clickTimers.size()) == clickCount && CheatMenuCheckVersion()) OpenCheatMenu();
  }
  while (!_clickTimers.empty() && now - _clickTimers.front() >= duration) _clickTimers.pop_front();
}

glm::vec2 CheatMenuCreator::GetPivotPosition() const {
  const Engine::Screen& screen = world().Service<Engine::Screen>();
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  switch (pivot) {
    case Pivot::TopLeft: return {0.0f, h};
    case Pivot::TopRight: return {w, h};
    case Pivot::BottomLeft: return {0.0f, 0.0f};
    case Pivot::BottomRight: return {w, 0.0f};
  }
  return {0.0f, 0.0f};
}

bool CheatMenuCreator::CheatMenuCheckVersion() const {
  std::string allowed = DEFAULT_LAST_VERSION_FOR_MENU;
  if (const GameParameterTable* table = InterfaceBus<GameParameterTable>::Get()) {
    const std::any value = table->GetValue(CHEAT_MENU_LAST_VERSION_PARAM_NAME, allowed);
    // A parameter stored as a string is used as it is; a value of another type is turned into text
    // before parsing.
    const auto* text = std::any_cast<std::string>(&value);
    allowed = text ? *text : ValueText(value);
  } else {
    DebugLogger::Info(std::string("Game Parameter Table is null, defaultMaxVersion will be used: ") +
                      DEFAULT_LAST_VERSION_FOR_MENU);
  }
  const std::string& current = world().Service<ApplicationVersion>().version;
  // Parsing throws on text it cannot read, such as "3.1". Catching it here keeps the menu closed
  // and logs the reason. Only equality passes: with "2.7.18" allowed, a 2.7.19 build is refused.
  try {
    if (Version::Parse(allowed).IsEqual(Version::Parse(current))) return true;
  } catch (const std::exception& e) {
    DebugLogger::Error(std::string("CheatMenuCreator: the versions cannot be compared: ") + e.what());
    return false;
  }
  DebugLogger::Info("Cheat menu show last version: " + allowed);
  DebugLogger::Info("Current version: " + current);
  return false;
}

void CheatMenuCreator::OpenCheatMenu() {
  if (CheatMenu* menu = _cheatMenu.Get()) {
    menu->OpenMenu();
    return;
  }
  Engine::World& w = world();
  // The menu opens itself when it is created, which disables this creator.
  Engine::GameObject* made = w.Service<Engine::TemplateRegistry>().Instantiate(w, cheatMenuPrefab, nullptr);
  if (!made) return;  // the registry has logged why
  _cheatMenu = made->GetComponent<CheatMenu>();
  if (!_cheatMenu.Get()) {
    DebugLogger::Error("CheatMenuCreator: the template '" + cheatMenuPrefab + "' has no CheatMenu on its root");
  }
}

}  // namespace Zephlark::Game::Cheats
