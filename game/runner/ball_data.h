#pragma once
// A ball's look and numbers as designers keep them ("Ball" in the create menu): a material, a
// power and a level. Nothing in the game reads it yet.

#include <memory>

#include "engine/standins/material.h"
#include "framework/core/configuration_asset.h"

namespace Zephlark::Game {

class BallData : public Orlimo::ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "BallData";
  static constexpr const char* MenuName = "Ball";
  static constexpr const char* DefaultFileName = "BallData";

  std::shared_ptr<Engine::Material> ballMaterial;  // none unless the file gives one
  int power = 0;
  int level = 0;

  // "ballMaterial": {"name": "...", "color": "#RRGGBB"} (optional), "power", "level".
  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Game
