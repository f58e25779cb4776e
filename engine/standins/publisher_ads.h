#pragma once
// The publisher's ads SDK, local: no network. It keeps the state the game relies on (initialised,
// banner loaded and shown) and appends every request to a JSON-lines report in the data folder:
//   {"time":1.25,"event":"initialize","appKey":"","debug":false}
// `time` is the real time since start-up in seconds. The initialised notification reaches its
// listeners on a later frame than Initialize, as the real SDK's would.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/standins/callback_list.h"
#include "engine/standins/json_lines_file.h"

namespace Engine {

class PublisherAds final : public WorldService {
 public:
  static constexpr std::string_view DefaultReportFileName = "publisher_ads.jsonl";

  explicit PublisherAds(World& world);

  // Where reports go: <dataFolder>/<fileName>. Returns false (logged) when it cannot be opened.
  bool SetReportFile(const std::filesystem::path& dataFolder, std::string_view fileName = DefaultReportFileName);

  // Starts the SDK once; a second call logs a warning and does nothing.
  void Initialize(std::string_view appKey, bool debugLogging);
  bool isInitialized() const { return _initialized; }
  // Listeners of the initialised notification (no arguments), called once, on the first frame
  // after Initialize.
  CallbackList<>& initialized() { return _initializedListeners; }

  // Loads a banner (at once, locally); with autoShow it shows when loaded. Before initialisation
  // the request is refused with a warning, as the SDK would.
  void LoadBanner(bool autoShow);
  void ShowBanner();
  void HideBanner();
  bool isBannerLoaded() const { return _bannerLoaded; }
  bool isBannerShown() const { return _bannerShown; }

  const JsonLinesFile& report() const { return _report; }

 private:
  void DeliverInitialized();

  World& _world;
  JsonLinesFile _report;
  CallbackList<> _initializedListeners;
  int64_t _initializeFrame = -1;
  bool _initializeRequested = false;
  bool _initialized = false;
  bool _bannerLoaded = false;
  bool _bannerShown = false;
};

}  // namespace Engine
