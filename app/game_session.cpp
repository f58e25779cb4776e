#include "app/game_session.h"

#include "app/developer_tools.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/application_lifetime.h"
#include "framework/core/bootstrapper.h"
#include "framework/core/module_registry.h"
#include "framework/core/static_state.h"
#include "framework/splash/splash_scene.h"
#include "game/game_setup.h"
#include "ops/publisher/tavrin_sdk.h"

namespace Zephlark::App {

GameSession::GameSession(const AppOptions& options, std::unique_ptr<Engine::Clock> clock)
    : _options(options), _world(std::make_unique<Engine::World>(std::move(clock))) {}

GameSession::~GameSession() {
  // The tracker leaves the buses first; then the world ends its objects; then the framework's
  // static state (buses, singletons) is cleared, so a second session in one process starts clean.
  // The application says it is quitting before its world ends, so nothing torn down makes a
  // singleton afresh on the way out.
  _tracker.reset();
  Orlimo::ApplicationLifetime::NotifyQuitting();
  _world.reset();
  Orlimo::ResetStaticState();
}

std::filesystem::path GameSession::AssetsFolder(const AppOptions& options) {
  if (!options.assetsDir.empty()) return options.assetsDir;
  return PLINKOROLL_ASSETS_DIR;
}

std::filesystem::path GameSession::MakeThrowawayFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "plinkoroll-autoplay-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) return pattern;
  // No private folder could be made: a fixed one under the temporary folder still keeps the
  // player's own save out of the run.
  return base / "plinkoroll-autoplay";
}

size_t GameSession::Errors() const { return _world->log().Count(Engine::LogSeverity::Error); }
size_t GameSession::Warnings() const { return _world->log().Count(Engine::LogSeverity::Warning); }

bool GameSession::Boot(std::string* error) {
  Engine::World& world = *_world;
  world.random().InitState(_options.seed);

  // Warnings and errors reach the console; everything reaches the log file in the data folder.
  // The autoplayer never plays into the player's own save: without --data-dir its run gets a
  // throwaway folder, which the front ends name in their output.
  if (!_options.dataDir.empty()) {
    _dataFolder = _options.dataDir;
  } else if (_options.headless || _options.autoplay) {
    _dataFolder = MakeThrowawayFolder();
    _throwaway = true;
  } else {
    _dataFolder = Engine::DefaultDataFolder();
  }
  std::error_code ec;
  std::filesystem::create_directories(_dataFolder, ec);
  world.log().SetConsole(true);
  world.log().SetConsoleThreshold(Engine::LogSeverity::Warning);
  world.log().OpenFile(_dataFolder / "plinkoroll.log");
  world.log().Info("Data folder: " + _dataFolder.string());

  world.SetAssets(std::make_unique<Engine::AssetDatabase>(AssetsFolder(_options), world.log()));
  // A refusal is told once, by the caller: the log file keeps the details.
  const auto refuse = [&](const std::exception& e) {
    const std::string why = std::string("the game could not start: ") + e.what();
    world.log().SetConsole(false);
    world.log().Error(why);
    world.log().SetConsole(true);
    if (error) *error = why;
    return false;
  };
  try {
    // Every content file is read (and refused with its file and field) before the save is opened,
    // so a bad file stops the game before anything is written and no level is built half-way.
    world.log().SetConsole(false);
    Game::SetupGame(world);
    RegisterDeveloperTools(world);
    world.assets().LoadAll<Engine::Asset>("");
    Game::RequireGameModules(Orlimo::ModuleRegistry::Load());
    world.log().SetConsole(true);
  } catch (const std::exception& e) {
    return refuse(e);
  }
  auto store = Engine::SqlitePreferenceStore::Open(_dataFolder / "prefs.sqlite", world.log());
  // The crash harness (tools/crash_test.py) kills the game at a chosen commit through these.
  store->ApplyCrashTestEnvironment();
  if (!store->IsPersistent()) {
    // Playing on would save nothing: the player is told why, and the file is left as it was.
    const std::string why = "cannot use the save " + store->File().string() + ": " + store->Problem() +
                            ". It was left as it is; fix that, or choose another folder with --data-dir.";
    if (error) *error = why;
    _bootFailureCode = ExitSaveUnusable;
    return false;
  }
  world.SetPreferences(std::move(store));
  if (onStoreOpened) onStoreOpened(world);
  try {
    Orlimo::Bootstrapper::Bootstrap();
  } catch (const std::exception& e) {
    return refuse(e);
  }
  _tracker = std::make_unique<LevelTracker>(world);
  // The most tweens alive at once over a long run (the ball parts' punches once the upgrades are
  // high, from about level 70 on): their room from the start, so the busier levels add none.
  world.Service<Engine::TweenManager>().Reserve(MostTweensAtOnce);
  StartDeveloperTools(world);
  // The publisher's SDKs for the whole run, their reports in the data folder.
  Game::BuildTavrinSDK(world, _dataFolder);
  world.LoadScene(Orlimo::SplashSceneName);
  return true;
}

}  // namespace Zephlark::App
