#pragma once
// Events of the developer tools and of the framework's parameter table. Each is an immutable
// record whose one constructor takes its fields in order; the empty ones are signals.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace Zephlark::Game {
class DebugMenu;
}

namespace Zephlark::Orlimo {

// A cheat command line, split at single blanks.
struct CommandEvent {
  const std::vector<std::string> parameters;

  explicit CommandEvent(std::vector<std::string> parameters) : parameters(std::move(parameters)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("parameters", parameters);
  }
};

// The cheat menu opened, just before it pauses time.
struct CheatMenuOpenedEvent {};

// The cheat menu closed, just before it resumes time.
struct CheatMenuClosedEvent {};

struct DebugMenuOpenedEvent {
  const Engine::Handle<Game::DebugMenu> DebugMenu;

  explicit DebugMenuOpenedEvent(Engine::Handle<Game::DebugMenu> debugMenu) : DebugMenu(debugMenu) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("DebugMenu", DebugMenu);
  }
};

struct DebugMenuClosedEvent {
  const Engine::Handle<Game::DebugMenu> DebugMenu;

  explicit DebugMenuClosedEvent(Engine::Handle<Game::DebugMenu> debugMenu) : DebugMenu(debugMenu) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("DebugMenu", DebugMenu);
  }
};

// Asks the parameter table for a value; it calls outFunction with it during the emission.
struct GameParamRequestEvent {
  const std::string parameterName;
  const std::function<void(const std::any&)> outFunction;

  GameParamRequestEvent(std::string parameterName, std::function<void(const std::any&)> outFunction)
      : parameterName(std::move(parameterName)), outFunction(std::move(outFunction)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("parameterName", parameterName);
    visit("outFunction", outFunction);
  }
};

struct GameParamChangeRequestEvent {
  const std::string parameterName;
  const std::any value;

  GameParamChangeRequestEvent(std::string parameterName, std::any value)
      : parameterName(std::move(parameterName)), value(std::move(value)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("parameterName", parameterName);
    visit("value", value);
  }
};

struct GameParamChangedEvent {
  const std::string parameterName;
  const std::any value;

  GameParamChangedEvent(std::string parameterName, std::any value)
      : parameterName(std::move(parameterName)), value(std::move(value)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("parameterName", parameterName);
    visit("value", value);
  }
};

}  // namespace Zephlark::Orlimo
