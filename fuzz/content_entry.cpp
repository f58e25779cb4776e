// Arbitrary bytes as one content file of the game, read through the asset database with every
// asset type and object template of the game registered, over the shipped content (so the file
// may reference real modules, door data, board layouts, ...). The shipped files themselves are the
// seed corpus. A file is either loaded whole or refused with an AssetError that leaves nothing of
// it behind; anything else is a fault.

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "fuzz/fuzz_entries.h"
#include "game/game_setup.h"
#include "levels/level_layout.h"

namespace Zephlark::Fuzz {

namespace {

// The world whose template registry level layouts read their props against; built once, since
// registering the game's templates reads the shipped runner tuning.
Engine::World& TemplateWorld() {
  static Engine::World* world = [] {
    auto* w = new Engine::World();
    Game::SetupGame(*w);
    return w;
  }();
  return *world;
}

}  // namespace

int ContentEntry(const uint8_t* data, size_t size) {
  Engine::World& world = TemplateWorld();
  Engine::Log log;
  Engine::AssetDatabase db(world.assets().Root(), log);
  Game::RegisterGameAssetTypes(db.Types());
  db.AddMemoryFile("fuzz", std::string(reinterpret_cast<const char*>(data), size));
  try {
    Engine::Asset* asset = db.LoadAsset("fuzz");
    Require(asset != nullptr && db.IsLoaded("fuzz"), "a loaded file is in the cache");
    if (auto* layout = dynamic_cast<Orlimo::LevelLayout*>(asset)) {
      Require(layout->props.size() <= Orlimo::LevelLayout::MaxProps, "a level holds at most MaxProps props");
    }
  } catch (const Engine::AssetError&) {
    Require(!db.IsLoaded("fuzz"), "a refused file leaves nothing in the cache");
  }
  return 0;
}

}  // namespace Zephlark::Fuzz
