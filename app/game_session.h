#pragma once
// One run of the game, with or without a window: the world with its data folder (log file and
// preference store), the content, every asset type, template and scene of the game registered,
// the modules bootstrapped and the splash scene on its way, which hands over to the game scene.
// The front ends (headless, window) step it and draw it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/level_tracker.h"
#include "engine/core/world.h"

namespace Zephlark::App {

class GameSession {
 public:
  // Tween records made at boot: what a 200-level run's busiest frame holds (768).
  static constexpr size_t MostTweensAtOnce = 768;
  // `clock`: null runs on the manual clock (one 1/60 s frame per step, repeatable).
  GameSession(const AppOptions& options, std::unique_ptr<Engine::Clock> clock);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Called in Boot once the preference store is open, before anything reads it (a replay's
  // recorder takes the start save here, its player puts the recorded one in place).
  std::function<void(Engine::World&)> onStoreOpened;

  // Opens the data folder, registers the game, bootstraps the modules and queues the splash
  // scene. False (with the reason in `error` and in the log) when the save cannot be used or the
  // content or a module refuses.
  bool Boot(std::string* error);
  // The exit code for a Boot that returned false: ExitSaveUnusable or ExitErrorsLogged.
  int BootFailureCode() const { return _bootFailureCode; }

  Engine::World& world() { return *_world; }
  LevelTracker& tracker() { return *_tracker; }
  const std::filesystem::path& dataFolder() const { return _dataFolder; }
  // The data folder is a fresh temporary one (an autoplayed run without --data-dir), not the save.
  bool dataFolderIsThrowaway() const { return _throwaway; }
  size_t Errors() const;
  size_t Warnings() const;

  // The folder the content is read from: the option, else the project's assets/.
  static std::filesystem::path AssetsFolder(const AppOptions& options);
  // A new, empty folder under the system's temporary folder.
  static std::filesystem::path MakeThrowawayFolder();

 private:
  AppOptions _options;
  std::unique_ptr<Engine::World> _world;
  std::unique_ptr<LevelTracker> _tracker;
  std::filesystem::path _dataFolder;
  bool _throwaway = false;
  int _bootFailureCode = ExitErrorsLogged;
};

}  // namespace Zephlark::App
