#include "app/headless_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/autoplayer.h"
#include "app/frame_timing.h"
#include "app/game_session.h"
#include "app/level_stats.h"
#include "app/replay_hooks.h"
#include "app/window_run.h"
#include "engine/prefs/preference_store.h"
#include "engine/standins/audio_service.h"

namespace Zephlark::App {

int RunHeadless(const AppOptions& given, std::FILE* out) {
  std::string error;
  ReplayHooks replay(given);
  if (!replay.Prepare(&error)) {
    fmt::print(stderr, "plinkoroll: {}\n", error);
    return ExitBadReplay;
  }
  const AppOptions& options = replay.options();
  GameSession session(options, replay.SessionClock(nullptr));
  replay.BeforeBoot(session);
  if (!session.Boot(&error)) {
    fmt::print(stderr, "plinkoroll: {}\n", error);
    return session.BootFailureCode();
  }
  Engine::World& world = session.world();
  // No sound, and no record of sounds either: a long session would keep every call.
  world.Service<Engine::AudioService>().SetBackend(std::make_unique<Engine::SilentAudioBackend>());
  LevelTracker& tracker = session.tracker();
  tracker.describeStats = &DescribeLevelStats;
  // One record a level played, plus the one a run cut short leaves: room for them all from the start
  // (for runs of up to a thousand levels; a longer one grows the list past that).
  tracker.ReserveLevels(std::min<size_t>(static_cast<size_t>(options.levels > 0 ? options.levels : 1) + 1, 1000));
  tracker.onLevelFinished = [out](const LevelRecord& record) {
    fmt::print(out, "{}\n", LevelTracker::SummaryLine(record));
    std::fflush(out);
  };
  replay.AfterBoot(session);
  fmt::print(out, "plinkoroll: headless, seed {}, data folder {}{}\n", options.seed, session.dataFolder().string(),
             session.dataFolderIsThrowaway() ? " (a throwaway one: your own save is not touched; --data-dir picks one)" : "");
  if (replay.Replaying()) fmt::print(out, "plinkoroll: {}\n", replay.Banner());

  const int levels = options.levels > 0 ? options.levels : 1;
  // An explicit frame count is the run's length; otherwise a level that never ends stops the run.
  const bool framesAsked = options.frames > 0;
  const int64_t frameLimit = framesAsked ? options.frames : static_cast<int64_t>(levels) * HeadlessFramesPerLevel;

  Autoplayer player(world, options.seed);
  FrameTimes times;
  times.recording = options.fps;
  if (times.recording) times.game.Reserve(static_cast<size_t>(std::min<int64_t>(frameLimit, 1 << 20)));
  using Clock = std::chrono::steady_clock;
  // A replay plays its recording to the end (or to --frames); its input comes from the file. A
  // write the save refused stops the run.
  const std::string& saveFailure = world.preferences().Failure();
  auto more = [&] {
    if (!saveFailure.empty()) return false;
    if (replay.Replaying()) return !replay.ReplayDone() && (!framesAsked || world.time().frameCount() < frameLimit);
    return world.time().frameCount() < frameLimit && tracker.CompletedCount() < levels;
  };
  while (more()) {
    if (!replay.Replaying()) player.Update();
    replay.BeforeStep();
    const Clock::time_point start = Clock::now();
    world.Step();
    replay.AfterStep();
    if (times.Sampling()) times.game.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    ++times.seen;
  }

  const bool finished = tracker.CompletedCount() >= levels;
  if (!finished && !tracker.levels().empty() && !tracker.levels().back().completed) {
    LevelRecord unfinished = tracker.levels().back();
    unfinished.stats = DescribeLevelStats();
    unfinished.moneyAtEnd = tracker.Money();
    fmt::print(out, "{}\n", LevelTracker::SummaryLine(unfinished));
  }
  fmt::print(out, "plinkoroll: {} of {} levels in {} frames ({:.1f} s of game time), money {}, {} taps, {} errors, {} warnings\n",
             tracker.CompletedCount(), replay.Replaying() ? tracker.CompletedCount() : levels, world.time().frameCount(),
             world.time().time(),
             static_cast<long long>(std::trunc(tracker.Money())), player.taps(), session.Errors(), session.Warnings());
  if (options.fps) fmt::print(out, "{}", times.Report());

  int code = ExitOk;
  if (!options.screenshot.empty()) {
    if (SaveSnapshot(session, options.screenshot, &error)) {
      fmt::print(out, "plinkoroll: saved {}\n", options.screenshot);
    } else {
      fmt::print(stderr, "plinkoroll: no screenshot: {}\n", error);
      code = ExitNoWindow;
    }
  }

  if (!saveFailure.empty()) {
    fmt::print(stderr, "plinkoroll: stopped: {}\n", saveFailure);
    return ExitSaveUnusable;
  }
  if (code == ExitOk && session.Errors() > 0) code = ExitErrorsLogged;
  if (code == ExitOk && !finished && !framesAsked && !replay.Replaying()) {
    fmt::print(stderr, "plinkoroll: stopped after {} frames before {} levels were done\n", world.time().frameCount(),
               levels);
    code = ExitUnfinished;
  }
  return replay.Finish(code, out);
}

}  // namespace Zephlark::App
