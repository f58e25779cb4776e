/*
 * Tracks the initialise and banner states, and writes a report line for each accepted change.
 * Initialize only records the request; the Input stage callback completes it in a later frame and
 * tells the listeners. LoadBanner is refused until then, and ShowBanner needs a loaded banner.
 */
#include "engine/standins/publisher_ads.h"

#include "engine/standins/report_line.h"

namespace Engine {

using detail::DumpReportLine;
using detail::ReportLine;

PublisherAds::PublisherAds(World& world) : _world(world), _report(world.log(), "PublisherAds") {
  // The SDK's notifications arrive with the platform's events, before the frame's game code.
  world.AddStageCallback(FrameStage::Input, [this] { DeliverInitialized(); });
}

bool PublisherAds::SetReportFile(const std::filesystem::path& dataFolder, std::string_view fileName) {
  return _report.Open(dataFolder, fileName);
}

void PublisherAds::Initialize(std::string_view appKey, bool debugLogging) {
  if (_initializeRequested) {
    _world.log().Warning("PublisherAds: Initialize was called again; the SDK is initialised once");
    return;
  }
  _initializeRequested = true;
  _initializeFrame = _world.time().frameCount();
  auto line = ReportLine(_world, "initialize");
  line["appKey"] = appKey;
  line["debug"] = debugLogging;
  _report.WriteLine(DumpReportLine(line));
}

void PublisherAds::DeliverInitialized() {
  // Runs every frame but acts once. A request made in frame 10 is delivered in frame 11 at the
  // earliest, even if it came before that frame's Input stage.
  if (!_initializeRequested || _initialized || _world.time().frameCount() <= _initializeFrame) return;
  // Set before the listeners run, so that one of them can call LoadBanner straight away.
  _initialized = true;
  _report.WriteLine(DumpReportLine(ReportLine(_world, "initialized")));
  _initializedListeners.Invoke();
}

void PublisherAds::LoadBanner(bool autoShow) {
  if (!_initialized) {
    _world.log().Warning("PublisherAds: LoadBanner before the SDK finished initialising was refused");
    _report.WriteLine(DumpReportLine(ReportLine(_world, "banner_load_refused")));
    return;
  }
  // Must be set before ShowBanner is called below, which ignores the call otherwise.
  _bannerLoaded = true;
  auto line = ReportLine(_world, "banner_load");
  line["autoShow"] = autoShow;
  _report.WriteLine(DumpReportLine(line));
  if (autoShow) ShowBanner();
}

void PublisherAds::ShowBanner() {
  if (!_bannerLoaded) {
    _world.log().Warning("PublisherAds: ShowBanner with no banner loaded was ignored");
    return;
  }
  // A repeated show adds no second report line.
  if (_bannerShown) return;
  _bannerShown = true;
  _report.WriteLine(DumpReportLine(ReportLine(_world, "banner_shown")));
}

void PublisherAds::HideBanner() {
  if (!_bannerShown) return;
  // The banner stays loaded, so ShowBanner can bring it back without another LoadBanner.
  _bannerShown = false;
  _report.WriteLine(DumpReportLine(ReportLine(_world, "banner_hidden")));
}

}  // namespace Engine
