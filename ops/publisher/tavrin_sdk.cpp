/*
 * Forwards level flow events to the publisher's analytics SDK and starts its ads SDK. Creation
 * chooses a report folder, opens the reports, initialises the ads SDK and subscribes to its
 * notification, which then asks for the banner. Event listeners follow the enabled state instead,
 * so a disabled bridge reports nothing while its ads subscription stays. The level number is taken
 * from the active loader when an event arrives, not from the event.
 */
#include "ops/publisher/tavrin_sdk.h"

#include "engine/core/game_object.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/standins/publisher_ads.h"
#include "engine/standins/publisher_analytics.h"
#include "framework/core/debug_logger.h"
#include "framework/core/null_reference_error.h"
#include "framework/events/event_bus.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Game {

using namespace Orlimo;

namespace {

// The level number the publisher receives: the virtual index of the loaded level.
int VirtualLevelIndexToReport() {
  // Fetched for each report, so a loader registered after the bridge was built is still found.
  ILevelLoader* loader = LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    throw NullReferenceError(
        "TavrinSDK: no level loader is registered with the LevelServiceLocator, so the level number to report is "
        "unknown. Add a level loader to the ModuleRegistry after the LevelServiceLocator.");
  }
  return loader->VirtualCurrentLevelIndex();
}

}  // namespace

std::filesystem::path TavrinSDK::ReportFolderFor(Engine::World& world, const std::filesystem::path& setting) {
  if (!setting.empty()) return setting;
  // The cast yields null for another kind of store, which then counts as having no folder. A
  // persistent file data/prefs.sqlite gives data.
  if (const auto* store = dynamic_cast<const Engine::SqlitePreferenceStore*>(&world.preferences())) {
    if (store->IsPersistent()) return store->File().parent_path();
  }
  return {};
}

void TavrinSDK::OnSingletonCreated() {
  Engine::World& w = world();
  auto& ads = w.Service<Engine::PublisherAds>();
  auto& analytics = w.Service<Engine::PublisherAnalytics>();
  const std::filesystem::path folder = ReportFolderFor(w, reportFolder);
  if (folder.empty()) {
    DebugLogger::Info("TavrinSDK: no data folder is known, so the publisher SDKs keep their reports in memory");
  } else {
    // The reports are opened before Initialize because the ads SDK writes an "initialize" entry as
    // it starts, which belongs in the file.
    if (!analytics.report().isOpen()) analytics.SetReportFile(folder);
    if (!ads.report().isOpen()) ads.SetReportFile(folder);
  }

  ads.Initialize("", false);
  // By handle: the notification may come after this component is gone (the world ending).
  Engine::Handle<TavrinSDK> self(this);
  // Subscribing after Initialize relies on the notification coming later, during a world step, and
  // not inside the Initialize call.
  _sdkInitListener = ads.initialized().Add([self] {
    if (TavrinSDK* bridge = self.Get()) bridge->OnSdkInit();
  });
}

void TavrinSDK::OnEnabled() {
  EventBus<LevelStartEvent>::AddListener(EventListener<LevelStartEvent>::Of<&TavrinSDK::OnLevelStarted>(this));
  EventBus<NextLevelRequestedEvent>::AddListener(
      EventListener<NextLevelRequestedEvent>::Of<&TavrinSDK::OnNextLevelRequested>(this));
}

void TavrinSDK::OnDisabled() {
  // Removal builds an equal listener from the same method and object, so these pairs must stay in
  // step with OnEnabled.
  EventBus<LevelStartEvent>::RemoveListener(EventListener<LevelStartEvent>::Of<&TavrinSDK::OnLevelStarted>(this));
  EventBus<NextLevelRequestedEvent>::RemoveListener(
      EventListener<NextLevelRequestedEvent>::Of<&TavrinSDK::OnNextLevelRequested>(this));
}

void TavrinSDK::OnDestroyed() {
  // Zero means that OnSingletonCreated never subscribed, as for a duplicate that was turned away.
  if (_sdkInitListener == 0) return;
  // Looks the service up and accepts its absence, since the world may be ending.
  if (auto* ads = world().FindService<Engine::PublisherAds>()) ads->initialized().Remove(_sdkInitListener);
  _sdkInitListener = 0;
}

void TavrinSDK::OnSdkInit() { world().Service<Engine::PublisherAds>().LoadBanner(true); }

void TavrinSDK::OnLevelStarted(EventSender, const LevelStartEvent&) {
  DebugLogger::Info("Level Started. Notifying gorvanta");
  world().Service<Engine::PublisherAnalytics>().LevelStarted(VirtualLevelIndexToReport());
}

void TavrinSDK::OnNextLevelRequested(EventSender, const NextLevelRequestedEvent&) {
  DebugLogger::Info("Level Completed. Notifying gorvanta");
  // The request must arrive before the loader moves on: the index read here is still that of the
  // level being left.
  world().Service<Engine::PublisherAnalytics>().LevelCompleted(VirtualLevelIndexToReport());
}

TavrinSDK* BuildTavrinSDK(Engine::World& world, const std::filesystem::path& reportFolder) {
  Engine::Handle<TavrinSDK> bridge;
  {
    // The folder is assigned inside the scope because OnSingletonCreated reads it when the scope
    // closes.
    Engine::World::BuildScope scope(world);
    Engine::GameObject& go = world.CreateGameObject("TavrinSDK");
    TavrinSDK& added = go.AddComponent<TavrinSDK>();
    added.reportFolder = reportFolder;
    // A duplicate is destroyed on creation, which would leave a plain pointer dangling; the handle
    // gives null instead.
    bridge = &added;
  }
  return bridge.Get();
}

}  // namespace Zephlark::Game
