/*
 * Reads the publisher settings from an asset and looks the secret up in the environment on every
 * GameSecret call, so the settings object holds only the variable's name.
 */
#include "ops/publisher/gorvanta_settings.h"

#include <cstdlib>

namespace Zephlark::Game {

std::string GorvantaSettings::GameSecret() const {
  // std::getenv returns null for an unset variable, and a std::string must not be built from null.
  const char* value = gameSecretVariable.empty() ? nullptr : std::getenv(gameSecretVariable.c_str());
  return value ? std::string(value) : std::string();
}

void GorvantaSettings::Read(Engine::AssetReader& reader) {
  Orlimo::ConfigurationAsset::Read(reader);
  // The field's presence is enough to be refused, whatever its value.
  if (reader.Has("GameSecret")) {
    reader.Fail("GameSecret",
                "the secret must not be kept in content; put it in the environment variable named by "
                "\"gameSecretVariable\" (default " + std::string(DefaultGameSecretVariable) + ")");
  }
  GameID = reader.String("GameID", "");
  gameSecretVariable = reader.String("gameSecretVariable", DefaultGameSecretVariable);
  if (gameSecretVariable.empty()) reader.Fail("gameSecretVariable", "the variable's name must not be empty");
}

}  // namespace Zephlark::Game
