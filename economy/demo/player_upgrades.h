#pragma once
// Applies the shop's announcements to the demo player: upgrade 0 sets its angular speed, 1 its
// size, 2 its speed, each from the first value. Other ids are ignored.

#include "economy/demo/player.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/events/plinko_economy_events.h"

namespace Zephlark::Orlimo::UpgradeSystem::Demo {

class PlayerUpgrades : public Engine::Behaviour {
 public:
  static constexpr int CAR_ANG_SPEED_UPG_ID = 0;
  static constexpr int CAR_SIZE_UPG_ID = 1;
  static constexpr int CAR_SPEED_UPG_ID = 2;

  Engine::Handle<Player> playerCar;

  PlayerUpgrades() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnApplyUpgrade(const ApplyUpgradeEvent& e);
};

}  // namespace Zephlark::Orlimo::UpgradeSystem::Demo
