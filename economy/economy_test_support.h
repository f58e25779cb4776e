#pragma once
// Shared set-up of the economy's tests: framework state reset around each case, the event bus's
// configuration module registered (quiet), and a world whose preference store is either in memory
// or a SQLite file that a later world can open again (a fresh launch on the same saved data).

#include <filesystem>
#include <memory>
#include <string_view>

#include "economy/economy_asset_types.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/asset_test_folder.h"
#include "engine/core/world.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus_config_module.h"

namespace Zephlark::Game::Testing {

struct StaticStateGuard {
  StaticStateGuard() { Orlimo::ResetStaticState(); }
  ~StaticStateGuard() { Orlimo::ResetStaticState(); }
};

// Registered for the lifetime of the object.
struct QuietEventBus {
  Orlimo::EventBusConfigModule config;
  QuietEventBus() {
    config.logEmit = false;
    config.Bootstrap();
  }
};

// Opens the SQLite store in `file` as the world's preference store.
inline Engine::PreferenceStore& UseFileStore(Engine::World& world, const std::filesystem::path& file) {
  world.SetPreferences(Engine::SqlitePreferenceStore::Open(file, world.log()));
  return world.preferences();
}

// Gives the world an asset database over a fresh folder, with the economy's asset types.
inline Engine::AssetDatabase& UseTestAssets(Engine::World& world, const Engine::TestAssets::TestFolder& folder) {
  auto db = std::make_unique<Engine::AssetDatabase>(folder.Root(), world.log());
  RegisterEconomyAssetTypes(db->Types());
  Engine::AssetDatabase& ref = *db;
  world.SetAssets(std::move(db));
  return ref;
}

}  // namespace Zephlark::Game::Testing
