#pragma once
// The settings of the publisher's analytics SDK: the game's identifier at the publisher's service
// and its secret. The game's code does not read them; the SDK does.
//
// The identifier is content ("GameID"). The secret is never written in content, which is checked
// in: the file names the environment variable that carries it at run time, and a file that holds
// a "GameSecret" field is refused.
//
//   {"type": "GorvantaSettings", "GameID": "plinkoroll-android", "gameSecretVariable": "GORVANTA_GAME_SECRET"}

#include <string>

#include "engine/assets/asset_reader.h"
#include "framework/core/configuration_asset.h"

namespace Zephlark::Game {

class GorvantaSettings : public Orlimo::ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "GorvantaSettings";
  static constexpr const char* MenuName = "Gorvanta/GorvantaSettings";
  static constexpr const char* DefaultGameSecretVariable = "GORVANTA_GAME_SECRET";

  std::string GameID;
  // The environment variable that holds the secret.
  std::string gameSecretVariable = DefaultGameSecretVariable;

  // The secret from the environment; empty when the variable is unset.
  std::string GameSecret() const;

  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Game
