#pragma once
// Shared set-up of the shooting and stat upgrade tests: framework state reset around each case, a
// quiet event bus, a level service locator whose loader reports the level number a test sets, and
// a world whose content comes from memory files (every asset type of the game's layers registered)
// and whose preferences live in memory or in a SQLite file that a later world opens again (a fresh
// launch on the same saved data). A test upgradeable records the stat values it receives.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "framework/core/core_asset_types.h"
#include "framework/core/module_registry.h"
#include "framework/core/static_state.h"
#include "framework/events/event_asset_types.h"
#include "framework/events/event_bus_config_module.h"
#include "game/shooting/float_based_upgrade.h"
#include "game/shooting/shooting_asset_types.h"
#include "game/shooting/upgrade_settings.h"
#include "game/shooting/upgradeable.h"
#include "levels/level_service_locator.h"
#include "levels/level_test_support.h"

namespace Zephlark::Game::ShootingTest {

struct StaticStateGuard {
  StaticStateGuard() { Orlimo::ResetStaticState(); }
  ~StaticStateGuard() { Orlimo::ResetStaticState(); }
};

// An upgradeable that keeps the values its upgrades give it, by stat name, in order.
class StatSheet : public UpgradeSystem::Core::Upgradeable {
 public:
  std::map<std::string, float> stats;
  std::vector<std::string> applied;  // "Damage=3"
};

// A float upgrade that writes its value into a StatSheet under its UpgradeName.
class SheetUpgrade : public UpgradeSystem::Core::FloatBasedUpgrade {
 public:
  static constexpr const char* TypeName = "SheetUpgrade";
  void ApplyValue(UpgradeSystem::Core::Upgradeable& upgradeable, float value) override {
    auto& sheet = dynamic_cast<StatSheet&>(upgradeable);
    sheet.stats[UpgradeName] = value;
    sheet.applied.push_back(UpgradeName + "=" + std::to_string(static_cast<int>(value * 100)));
  }
};

// One launch of the game on some saved data. Members in order of construction: the framework
// state is reset before the world exists and after it is gone.
struct Launch {
  StaticStateGuard guard;
  Orlimo::EventBusConfigModule eventBus;
  Engine::World world;
  Engine::AssetDatabase* assets = nullptr;
  Orlimo::LevelTests::StubLevelLoader loader;
  Orlimo::LevelServiceLocator locator;

  // Without a store file the preferences live in memory. Content is read from `assetRoot` (the
  // project's assets/ by default) with memory files shadowing it.
  explicit Launch(const std::filesystem::path* storeFile = nullptr,
                  const std::filesystem::path& assetRoot = PLINKOROLL_ASSETS_DIR) {
    eventBus.logEmit = false;
    eventBus.Bootstrap();
    if (storeFile) world.SetPreferences(Engine::SqlitePreferenceStore::Open(*storeFile, world.log()));
    auto db = std::make_unique<Engine::AssetDatabase>(assetRoot, world.log());
    Orlimo::RegisterCoreAssetTypes(db->Types());
    Orlimo::RegisterEventAssetTypes(db->Types());
    RegisterShootingAssetTypes(db->Types());
    db->Types().Register<SheetUpgrade>();
    assets = db.get();
    world.SetAssets(std::move(db));
    loader.current = 1;
    loader.virtualIndex = 1;
    locator.Bootstrap();
    locator.RegisterActiveLoader(loader);
  }

  void Write(const std::string& path, std::string text) { assets->AddMemoryFile(path, std::move(text)); }
  // The module registry at "ModuleRegistry", listing `modules` in order.
  void WriteRegistry(const std::vector<std::string>& modules) {
    std::string list;
    for (const std::string& m : modules) list += (list.empty() ? "\"" : ", \"") + m + "\"";
    Write("ModuleRegistry", R"({"type": "ModuleRegistry", "modules": [)" + list + "]}");
  }
  template <class T>
  T& Load(const std::string& path) {
    return *assets->Load<T>(path);
  }
};

}  // namespace Zephlark::Game::ShootingTest
