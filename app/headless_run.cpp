#include "app/headless_run.h"

#include <chrono>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/autoplayer.h"
#include "app/frame_timing.h"
#include "app/game_session.h"
#include "app/level_stats.h"
#include "app/window_run.h"

namespace Zephlark::App {

int RunHeadless(const AppOptions& options, std::FILE* out) {
  GameSession session(options, nullptr);
  std::string error;
  if (!session.Boot(&error)) {
    fmt::print(stderr, "plinkoroll: {}\n", error);
    return ExitErrorsLogged;
  }
  Engine::World& world = session.world();
  LevelTracker& tracker = session.tracker();
  tracker.describeStats = &DescribeLevelStats;
  tracker.onLevelFinished = [out](const LevelRecord& record) {
    fmt::print(out, "{}\n", LevelTracker::SummaryLine(record));
    std::fflush(out);
  };
  fmt::print(out, "plinkoroll: headless, seed {}, data folder {}{}\n", options.seed, session.dataFolder().string(),
             session.dataFolderIsThrowaway() ? " (a throwaway one: your own save is not touched; --data-dir picks one)" : "");

  const int levels = options.levels > 0 ? options.levels : 1;
  // An explicit frame count is the run's length; otherwise a level that never ends stops the run.
  const bool framesAsked = options.frames > 0;
  const int64_t frameLimit = framesAsked ? options.frames : static_cast<int64_t>(levels) * HeadlessFramesPerLevel;

  Autoplayer player(world, options.seed);
  FrameTimes times;
  times.game.Reserve(static_cast<size_t>(std::min<int64_t>(frameLimit, 1 << 20)));
  using Clock = std::chrono::steady_clock;
  while (world.time().frameCount() < frameLimit && tracker.CompletedCount() < levels) {
    player.Update();
    const Clock::time_point start = Clock::now();
    world.Step();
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
             tracker.CompletedCount(), levels, world.time().frameCount(), world.time().time(),
             static_cast<long long>(std::trunc(tracker.Money())), player.taps(), session.Errors(), session.Warnings());
  if (options.fps) fmt::print(out, "{}", times.Report());

  if (!options.screenshot.empty()) {
    if (!SaveSnapshot(session, options.screenshot, &error)) {
      fmt::print(stderr, "plinkoroll: no screenshot: {}\n", error);
      return ExitNoWindow;
    }
    fmt::print(out, "plinkoroll: saved {}\n", options.screenshot);
  }

  if (session.Errors() > 0) return ExitErrorsLogged;
  if (!finished && !framesAsked) {
    fmt::print(stderr, "plinkoroll: stopped after {} frames before {} levels were done\n", world.time().frameCount(),
               levels);
    return ExitUnfinished;
  }
  return ExitOk;
}

}  // namespace Zephlark::App
