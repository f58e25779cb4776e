#pragma once
// What a door changes and how it reads: one configuration asset per kind (damage, distance, fire
// rate, money). The door keeps an internal value that grows by additionToGates with every hit; it
// shows that value times multiplier (rounded), and gives the raw value to the shooter on passing.

#include <string>

#include "framework/core/configuration_asset.h"

namespace Zephlark::Game {

class PlayerShooterController;

class DoorData : public Orlimo::ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "DoorData";
  static constexpr const char* DefaultFileName = "Door";

  // What content may hold: a door's number stays one a player can read and the money one the
  // save can keep.
  static constexpr float MaxMultiplier = 1000.0f;
  static constexpr float MaxAdditionToGates = 10000.0f;

  float multiplier = 1.0f;       // shown value = internal value x multiplier
  float additionToGates = 1.0f;  // internal value added per hit
  std::string header;            // the door's title (the stat's name)
  bool isIconEnabled = false;    // show the icon instead of the title and rate texts
  std::string Icon;              // the kind's icon sprite; the door shows the one on its renderer

  // Applies the door's upgrade to the shooter with the door's internal value.
  virtual void GiveUpgrade(PlayerShooterController& shooter, float initialValue) const = 0;

  // "multiplier", "additionToGates" (required), "header", "isIconEnabled", "Icon".
  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Game
