#pragma once
// The hidden way into the debug menu in development builds: tapping one corner of the screen
// `clickCount` times within `duration` seconds (real time, so it works while the game is paused)
// opens the menu. Kept across scene loads; ignores taps while a debug menu exists.
//
// The framework knows it as Zephlark::Orlimo::Common::DebugMenuSecretTrigger, beside the menu.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "framework/events/devtools_events.h"

namespace Engine {
class World;
}

namespace Zephlark::Game {

class DebugMenuSecretTrigger : public Engine::Behaviour {
 public:
  // The template the trigger is made from at start-up, and the menu templates it opens.
  static constexpr std::string_view TemplateName = "DebugMenuSecretTrigger";
  static constexpr std::string_view MenuTemplateName = "DebugMenu";
  static constexpr std::string_view MenuOverrideTemplateName = "DebugMenuOverride";

  // The screen corner to tap.
  enum class Pivot { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  Pivot pivot = Pivot::TopLeft;
  // Distance in screen pixels from the corner within which a tap counts.
  float radius = 120.0f;
  // Taps that open the menu.
  int clickCount = 5;
  // Seconds of real time within which the taps must fall.
  float duration = 2.0f;

  // The editor and development (non-NDEBUG) builds have the trigger; player builds do not.
  static bool IsDevelopmentBuild(const Engine::World& world);
  // At application start: in a development build, makes the trigger from its template and
  // returns it; otherwise (or when the template is missing, with an error logged) nullptr.
  static DebugMenuSecretTrigger* CreateAtApplicationStart(Engine::World& world);

  // The corner in screen pixels, origin at the bottom left.
  glm::vec2 GetPivotPosition() const;
  // Makes the menu: the template "DebugMenuOverride" when the game registered one, else "DebugMenu".
  void OpenDebugMenu();
  // Taps counted towards the gesture now.
  int CountedTapCount() const { return static_cast<int>(_clickTimers.size()); }

  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

  void OnDebugMenuOpened(const Orlimo::DebugMenuOpenedEvent& e);
  void OnDebugMenuClosed(const Orlimo::DebugMenuClosedEvent& e);

 private:
  // Real times of the recent counted taps, oldest first; never holds more than clickCount.
  std::vector<float> _clickTimers;
};

}  // namespace Zephlark::Game

namespace Zephlark::Orlimo::Common {
using Game::DebugMenuSecretTrigger;
}
