#include "game/flow/game_config.h"

namespace Zephlark::Game {

void GameConfig::Read(Engine::AssetReader& reader) {
  Module::Read(reader);
  // An empty record; a field inside it is refused as unknown.
  if (reader.Has("Shared")) reader.Record("Shared", [](Engine::AssetReader&) {});
}

}  // namespace Zephlark::Game
