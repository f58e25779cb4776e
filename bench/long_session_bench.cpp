// One long session's heap, level by level: the game session boots on the manual clock in a fresh
// temporary data folder and the autoplayer plays `levels` levels in a row, the way
// `plinkoroll --headless --levels N --seed 7` plays them (silent audio backend, one 1/60 s frame a
// step). The program's operator new is counted (alloc_counter.h), so the figures are the game's
// own heap, apart from the allocator's bookkeeping and from what the kernel keeps resident (for
// that: bench/long_session.sh, which reads VmRSS).
//
// Counters:
//   peak_first_kb      the heap's peak during level 1 (its load and play; a level's window runs
//                      from the frame after the one before was completed to its own completion)
//   peak_max_kb        the highest peak of any level, and max_at_level the level where it was
//   peak_kb_per_level  (peak_max_kb - peak_first_kb) / (levels - 1): what the session's resident
//                      memory grows by a level, since freed heap stays resident below the peak
//   load_peak_first_kb, load_peak_max_kb   the peak of the frame that loads a level: from level
//                      2 on the level going away still stands while the next one is built
//   play_peak_first_kb, play_peak_max_kb   the peak of the other frames
//   live_first_kb, live_last_kb   the heap in use as level 1 and the last level end
//   carried_first, carried_max    thrown balls that carry their parts (fraction shells and track
//                      balls), the most at one frame end during level 1 and during any level
//
// LONG_SESSION_BENCH_LEVELS=N sets the levels played (default 200); every tenth level's figures
// go to stderr, with the world's objects and the thrown balls (queued or not) as it ends.
//
//   taskset -c 0 build/release/bench/long_session_bench
#define PLINKOROLL_COUNT_ALLOCATIONS
#include "alloc_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/autoplayer.h"
#include "app/game_session.h"
#include "app/level_tracker.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/standins/audio_service.h"
#include "engine/tween/tween_manager.h"
#include "game/grid/ball_fraction_manager.h"
#include "game/grid/throwable_ball.h"

namespace {

using Zephlark::App::AppOptions;
using Zephlark::App::Autoplayer;
using Zephlark::App::GameSession;
using Zephlark::App::LevelRecord;
using Zephlark::App::LevelTracker;

constexpr uint32_t Seed = 7;
constexpr int64_t FrameLimitPerLevel = 5 * 60 * 60;

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkoroll-long-session-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    _path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// Thrown balls whose parts are built (they leave the queue with them): the heaviest objects in play.
size_t CarriedBalls(const Engine::World& world) {
  size_t n = 0;
  for (const auto* ball : world.FindObjectsOfType<Zephlark::Game::ThrowableBall>(true)) {
    const auto* fractions = ball->fractionManager.Get();
    if (fractions && !fractions->buildShells) ++n;
  }
  return n;
}

struct LevelHeap {
  int level = 0;
  size_t peak = 0;  // bytes
  size_t changePeak = 0;  // bytes, in the frame that loads the level (the one before still stands in it)
  size_t playPeak = 0;    // bytes, in the level's other frames
  size_t live = 0;  // bytes, as the level ends
  size_t carried = 0;
  size_t objects = 0;   // the world's objects (game objects, transforms, components) as it ends
  size_t balls = 0;     // thrown balls as it ends, queued or not
  size_t tweenRoom = 0;  // the tween records' room as it ends (the most tweens alive at once so far)
};

bool PlaySession(int levels, std::vector<LevelHeap>& out, std::string& error) {
  TemporaryFolder folder;
  AppOptions options;
  options.headless = true;
  options.levels = levels;
  options.seed = Seed;
  options.seedGiven = true;
  options.dataDir = folder.path().string();

  GameSession session(options, nullptr);
  if (!session.Boot(&error)) return false;
  Engine::World& world = session.world();
  world.log().SetConsole(false);
  world.Service<Engine::AudioService>().SetBackend(std::make_unique<Engine::SilentAudioBackend>());
  LevelTracker& tracker = session.tracker();
  LevelHeap current;
  tracker.onLevelFinished = [&](const LevelRecord& record) {
    current.level = record.number;
    current.live = bench::g_alloc.liveBytes.load();
    current.objects = world.ObjectCount();
    current.tweenRoom = world.Service<Engine::TweenManager>().Capacity();
    current.balls = world.FindObjectsOfType<Zephlark::Game::ThrowableBall>(true).size();
    out.push_back(current);
    current = {};
  };
  Autoplayer player(world, Seed);
  out.clear();
  out.reserve(static_cast<size_t>(levels) + 1);
  while (tracker.CompletedCount() < levels) {
    if (world.time().frameCount() >= FrameLimitPerLevel * levels) {
      error = "a level did not end within five minutes of game time";
      return false;
    }
    player.Update();
    const size_t loadsBefore = tracker.levels().size();
    bench::ResetPeak();
    world.Step();
    // The frame that completes a level counts for the next one, with the load that follows.
    const size_t framePeak = bench::g_alloc.peakBytes.load();
    current.peak = std::max(current.peak, framePeak);
    if (tracker.levels().size() != loadsBefore) {
      current.changePeak = std::max(current.changePeak, framePeak);
    } else {
      current.playPeak = std::max(current.playPeak, framePeak);
    }
    current.carried = std::max(current.carried, CarriedBalls(world));
  }
  if (session.Errors() > 0) {
    error = "the session logged errors";
    return false;
  }
  return true;
}

void BM_LongSession(benchmark::State& state) {
  int levels = 200;
  if (const char* asked = std::getenv("LONG_SESSION_BENCH_LEVELS")) levels = std::max(2, std::atoi(asked));
  std::vector<LevelHeap> heap;
  for (auto _ : state) {
    std::string error;
    if (!PlaySession(levels, heap, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  if (heap.size() < 2) {
    state.SkipWithError("fewer than two levels were played");
    return;
  }
  const LevelHeap& first = heap.front();
  const auto highest = std::max_element(heap.begin(), heap.end(), [](auto& a, auto& b) { return a.peak < b.peak; });
  size_t carriedMax = 0, loadPeakMax = 0, playPeakMax = 0;
  for (const LevelHeap& h : heap) {
    carriedMax = std::max(carriedMax, h.carried);
    loadPeakMax = std::max(loadPeakMax, h.changePeak);
    playPeakMax = std::max(playPeakMax, h.playPeak);
    if (h.level == 1 || h.level % 10 == 0) {
      std::fprintf(stderr,
                   "level %4d  heap peak %7zu KB (its load's frame %7zu, the other frames %7zu)  at the end %7zu KB, "
                   "%6zu objects, %3zu thrown balls  carried balls %2zu  tween room %5zu\n",
                   h.level, h.peak / 1024, h.changePeak / 1024, h.playPeak / 1024, h.live / 1024, h.objects, h.balls,
                   h.carried, h.tweenRoom);
    }
  }
  const double kb = 1024.0;
  state.counters["levels"] = static_cast<double>(heap.size());
  state.counters["peak_first_kb"] = static_cast<double>(first.peak) / kb;
  state.counters["peak_max_kb"] = static_cast<double>(highest->peak) / kb;
  state.counters["max_at_level"] = highest->level;
  state.counters["peak_kb_per_level"] =
      (static_cast<double>(highest->peak) - static_cast<double>(first.peak)) / kb / static_cast<double>(heap.size() - 1);
  state.counters["load_peak_first_kb"] = static_cast<double>(first.changePeak) / kb;
  state.counters["load_peak_max_kb"] = static_cast<double>(loadPeakMax) / kb;
  state.counters["play_peak_first_kb"] = static_cast<double>(first.playPeak) / kb;
  state.counters["play_peak_max_kb"] = static_cast<double>(playPeakMax) / kb;
  state.counters["live_first_kb"] = static_cast<double>(first.live) / kb;
  state.counters["live_last_kb"] = static_cast<double>(heap.back().live) / kb;
  state.counters["carried_first"] = static_cast<double>(first.carried);
  state.counters["carried_max"] = static_cast<double>(carriedMax);
}
BENCHMARK(BM_LongSession)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
