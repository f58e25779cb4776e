#pragma once
// The bridge to the publisher's SDKs: the one place the game reaches them. It starts the ads SDK
// once (the banner is then loaded and shown by that SDK on its own) and reports every level start
// and every level completion to the analytics SDK with the loader's virtual level index (from 0,
// the number the player sees minus one). One instance lives for the whole run, across scene loads.
//
// The reports go to files in the data folder: `reportFolder` when set (the app fills it), else the
// folder of the world's preference file when it is a file. With neither, the SDKs keep their reports
// in memory and say so in the log. A report file the app opened on an SDK itself is left alone.

#include <filesystem>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/core/global_singleton.h"
#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

class TavrinSDK final : public Orlimo::GlobalSingleton<TavrinSDK> {
 public:
  // Folder of the SDKs' report files; empty: the folder of the world's preference file. Read once,
  // when the instance is created (set it inside the build scope).
  std::filesystem::path reportFolder;

  TavrinSDK() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // The ads SDK finished initialising: load the banner, shown as soon as it is loaded.
  void OnSdkInit();
  void OnLevelStarted(Orlimo::EventSender sender, const Orlimo::LevelStartEvent& e);
  void OnNextLevelRequested(Orlimo::EventSender sender, const Orlimo::NextLevelRequestedEvent& e);

  // Where the reports go with this world and setting; empty when nowhere on disk.
  static std::filesystem::path ReportFolderFor(Engine::World& world, const std::filesystem::path& setting);

 protected:
  // Opens the report files, starts the ads SDK and waits for its initialised notification.
  void OnSingletonCreated() override;

 private:
  int _sdkInitListener = 0;
};

// An object "TavrinSDK" with the bridge, its reports going to `reportFolder` (empty: the folder of
// the world's preference file). A second one destroys its component at once and returns nullptr.
TavrinSDK* BuildTavrinSDK(Engine::World& world, const std::filesystem::path& reportFolder = {});

}  // namespace Zephlark::Game
