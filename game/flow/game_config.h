#pragma once
// The game's own configuration module. Its one property, Shared, holds settings shared by the
// whole game; there are none yet, and nothing reads it.

#include "engine/assets/asset_reader.h"
#include "framework/core/singleton_module.h"

namespace Zephlark::Game {

// Settings shared by the whole game (none yet).
struct SharedConfiguration {};

class GameConfig : public Orlimo::SingletonModule<GameConfig> {
 public:
  static constexpr const char* TypeName = "GameConfig";
  // Under the game's name (Constants::GameName).
  static constexpr const char* MenuName = "Zeph Lark/GAME NAME HERE/GameConfig";
  static constexpr const char* DefaultFileName = "GameConfig";

  SharedConfiguration Shared;

  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Game
