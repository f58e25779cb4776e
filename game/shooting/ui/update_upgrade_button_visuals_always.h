#pragma once
// Keeps the start screen's stat upgrade buttons fresh: four times a second (game time) it redraws
// every upgrade button that was active in the scene when the panel was created. On the very
// first level (virtual level index 0) there is nothing to buy yet: the panel is scaled to zero at
// once and never refreshed.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/shooting/ui/upgrade_button.h"

namespace Zephlark::Game::UpgradeSystem::UI {

class UpdateUpgradeButtonVisualsAlways : public Engine::Behaviour {
 public:
  // Seconds of game time between two redraws.
  static constexpr float RefreshInterval = 0.25f;

  UpdateUpgradeButtonVisualsAlways() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Collects the active upgrade buttons of the scene.
  void OnCreated() override;
  // Starts refreshing, or hides the panel on the first level. Raises OrlimoCommonException when no
  // level loader is registered with the LevelServiceLocator.
  void OnFirstFrame() override;
  // Refreshes again after a disable, once started.
  void OnEnabled() override;
  void OnDisabled() override;

  const std::vector<Engine::Handle<UpgradeButton>>& upgradeButtons() const { return _upgradeButtons; }
  bool started() const { return _started; }

 private:
  Engine::Routine Refresh();

  std::vector<Engine::Handle<UpgradeButton>> _upgradeButtons;
  bool _started = false;
};

}  // namespace Zephlark::Game::UpgradeSystem::UI
