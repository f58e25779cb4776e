// A whole level played the way `plinkoroll --headless` plays it: the game session boots on the
// manual clock (one 1/60 s frame a step) in a fresh temporary data folder, and the autoplayer
// plays every frame (`player.Update(); world.Step();`) until the level is completed (its success
// screen's next-level button was pressed). Each iteration is one level, timed from the first frame
// after boot (or after the levels played before it) to the frame the level was completed.
//
// Cases (levels_before: levels played first in the same session, untimed):
//   fresh/levels_before:0        level 1 from an empty save;
//   strong_save/levels_before:0  a save of a player well into the game: level 13 (every sack slot
//                                open), six sacks on the board and the three stat upgrades bought
//                                up to damage 12, fire rate 2/s and distance 20 m, written under
//                                the preference keys the game reads; the character throws more,
//                                bigger balls, which dig deeper and give the grinder more track
//                                balls (board_balls shows how many of them reached the board);
//   fresh/levels_before:3 and :9 levels 4 and 10 of one long session from an empty save: what the
//                                earlier levels leave behind shows in the later ones;
//   fresh/levels_before:29       level 30, the longest track, after the short breather before it:
//                                the grid shows the rows it hid and builds the ones no level had.
//
// The timed frames run from the frame after the level before was completed (or after boot) to the
// frame after the next level's load: its own level change in and the one out. Each frame is in one
// phase: change (a frame that completes a level or loads one, the frame after a load, which runs
// the new objects' first-frame calls, and every frame before the session's first level: the
// splash screen, while the first grid is built ahead), board (after the finish line) or run (the
// rest: the start screen and the run). Steady frames are all but the change frames.
//
// Counters: game_s (game time of the timed frames), wall_s (their wall time, the autoplayer
// included), rt_factor (game_s / wall_s), frames, frame_mean_ms, frame_p95_ms and frame_max_ms
// (World::Step alone, the game's work per frame as the headless frame budget counts it, over every
// timed frame, level changes included), run_max_ms, board_max_ms and change_max_ms (the worst
// frame of each phase; first_load_ms is the worst of the change frames of the session's first
// level, from boot to the frame after its load, 0 when that load is not timed; level_change_max_ms is
// the worst of the other change frames: completing a level and building the next), steady_allocs_per_frame (heap allocations inside World::Step per steady
// frame, Bullet's allocator counted too: what its block cache takes from the heap), change_allocs (allocations of the change frames, per
// level), boot_ms (GameSession::Boot), board_balls (board balls the level spawned), level (the
// level number played) and warnings (logged during the iteration). The benchmark's own time is the
// wall time of the timed frames. A case fails when any steady frame allocated (its figures are
// printed to stderr first).
//
// LEVEL_BENCH_TRACE=1 prints where the steady frames allocated (the commonest call stacks).
//
//   taskset -c 0 build/release/bench/level_bench
#define PLINKOROLL_COUNT_ALLOCATIONS
#define PLINKOROLL_COUNT_BULLET_ALLOCATIONS
#include "alloc_counter.h"

#include <benchmark/benchmark.h>
#include <execinfo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/autoplayer.h"
#include "app/game_session.h"
#include "app/level_tracker.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/standins/audio_backend.h"
#include "engine/standins/audio_service.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/prefs/preference_keys.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_slot.h"

namespace {

using Zephlark::App::AppOptions;
using Zephlark::App::Autoplayer;
using Zephlark::App::GameSession;
using Zephlark::App::LevelRecord;
using Zephlark::App::LevelTracker;
using Zephlark::Game::PlinkoManager;
using Zephlark::Game::PlinkoSlot;
using Zephlark::Orlimo::Constants::PreferenceKeys;
using Clock = std::chrono::steady_clock;

constexpr uint32_t Seed = 1;
// A level that has not ended after this many frames (five minutes of play) fails the benchmark.
constexpr int64_t FrameLimitPerLevel = 5 * 60 * 60;

enum class Save { Fresh, Strong };
enum class Phase { Run, Board, Change };

// Allocation tracing (LEVEL_BENCH_TRACE): call stacks of the allocations in steady frames.
struct AllocTrace {
  bool on = std::getenv("LEVEL_BENCH_TRACE") != nullptr;
  bool inside = false;
  static constexpr int Depth = 30;
  struct Stack {
    void* frames[Depth];
    int depth;
    bool operator<(const Stack& o) const {
      return std::lexicographical_compare(frames, frames + depth, o.frames, o.frames + o.depth);
    }
  };
  std::vector<Stack> stacks;  // reserved up front; the hook never grows it past its capacity
  void Record() {
    if (inside || stacks.size() == stacks.capacity()) return;
    inside = true;
    Stack s;
    s.depth = backtrace(s.frames, Depth);
    stacks.push_back(s);
    inside = false;
  }
  void Print() {
    if (stacks.empty()) return;
    std::map<Stack, int> counts;
    for (const Stack& s : stacks) ++counts[s];
    std::vector<std::pair<int, Stack>> sorted;
    for (auto& [s, n] : counts) sorted.emplace_back(n, s);
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "== %zu allocations in steady frames, %zu stacks\n", stacks.size(), sorted.size());
    for (size_t i = 0; i < sorted.size() && i < 400; ++i) {
      std::fprintf(stderr, "-- %d times\n", sorted[i].first);
      backtrace_symbols_fd(sorted[i].second.frames + 2, sorted[i].second.depth - 2, 2);
    }
    stacks.clear();
  }
};
AllocTrace g_trace;
bool g_tracing = false;
void OnAllocation() {
  if (g_tracing) g_trace.Record();
}

// Whether the level on show has passed its finish line (reset by each level load).
struct FinishWatch {
  bool passed = false;
  FinishWatch() {
    Zephlark::Orlimo::EventBus<Zephlark::Orlimo::FinishPassedEvent>::AddListener(
        Zephlark::Orlimo::EventListener<Zephlark::Orlimo::FinishPassedEvent>::Of<&FinishWatch::OnFinishPassed>(this));
  }
  ~FinishWatch() {
    Zephlark::Orlimo::EventBus<Zephlark::Orlimo::FinishPassedEvent>::RemoveListener(
        Zephlark::Orlimo::EventListener<Zephlark::Orlimo::FinishPassedEvent>::Of<&FinishWatch::OnFinishPassed>(this));
  }
  void OnFinishPassed(Zephlark::Orlimo::EventSender, const Zephlark::Orlimo::FinishPassedEvent&) { passed = true; }
};

// A data folder of its own under the system's temporary folder, removed when done.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkoroll-level-bench-XXXXXX").string();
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

// Writes the strong player's save into the folder's preference store, where the session opens it.
void WriteStrongSave(const std::filesystem::path& folder) {
  Engine::Log log;
  auto store = Engine::SqlitePreferenceStore::Open(folder / "prefs.sqlite", log);
  Engine::PreferenceStore::Batch batch(*store);
  // Twelve levels done: the next one is level 13, where every slot of the board is open.
  store->SetInt(PreferenceKeys::DidCompleteAtLeastOnce, 1);
  store->SetInt(PreferenceKeys::LastSuccessfulVirtualLevelIndex, 11);
  store->SetInt(PreferenceKeys::LastSuccessfulLevelIndex, 2);
  // Purchase counts of the stat upgrades (their UpgradeName keys).
  store->SetInt("Damage", 8);     // damage 12
  store->SetInt("Fire Rate", 10);  // 2 throws a second
  store->SetInt("Distance", 8);    // 20 m
  // A sack in every slot, levels 0 to 5, after six purchases.
  for (int i = 0; i < 6; ++i) store->SetInt(PlinkoSlot::KeyFor(i), i);
  store->SetInt(PlinkoManager::BoughtSackAmountKey, 6);
}

struct LevelFigures {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double bootMs = 0.0;
  int64_t frames = 0;
  int boardBalls = 0;
  int level = 0;
  size_t warnings = 0;
  std::vector<double> frameMs;  // World::Step of each frame of the level
  std::vector<Phase> phases;    // the phase of each frame
  std::vector<uint32_t> allocations;  // allocations inside World::Step of each frame
  std::vector<bool> firstLoad;        // whether the frame builds the session's first level (or follows that)
};

// Boots a session in a fresh folder, plays `levelsBefore` levels untimed, then one level timed.
// False when a level did not end within the frame limit or the session logged an error.
bool PlayLevel(Save save, int levelsBefore, LevelFigures& out, std::string& error) {
  TemporaryFolder folder;
  if (save == Save::Strong) WriteStrongSave(folder.path());
  AppOptions options;
  options.headless = true;
  options.levels = levelsBefore + 2;
  options.seed = Seed;
  options.seedGiven = true;
  options.dataDir = folder.path().string();

  GameSession session(options, nullptr);
  const Clock::time_point bootStart = Clock::now();
  if (!session.Boot(&error)) return false;
  out.bootMs = std::chrono::duration<double, std::milli>(Clock::now() - bootStart).count();
  Engine::World& world = session.world();
  // The console would interleave the pools' warnings with the table; they are still counted.
  world.log().SetConsole(false);
  // As the headless game plays: no sound, and no record of sounds either.
  world.Service<Engine::AudioService>().SetBackend(std::make_unique<Engine::SilentAudioBackend>());
  LevelTracker& tracker = session.tracker();
  int boardBalls = 0, level = 0;
  // At the completion the level is still loaded: its manager knows how many board balls it made.
  // (The next level may be loaded in the same frame, so the record is kept here.)
  tracker.onLevelFinished = [&world, &boardBalls, &level](const LevelRecord& record) {
    level = record.number;
    if (auto* manager = world.FindObjectOfType<PlinkoManager>(true)) boardBalls = manager->SpawnedBallCount();
  };
  Autoplayer player(world, Seed);

  while (tracker.CompletedCount() < levelsBefore) {
    if (world.time().frameCount() >= FrameLimitPerLevel * levelsBefore) {
      error = "a level played before the timed one did not end";
      return false;
    }
    player.Update();
    world.Step();
  }

  out.frameMs.clear();
  out.phases.clear();
  out.allocations.clear();
  out.firstLoad.clear();
  out.frameMs.reserve(FrameLimitPerLevel);
  out.phases.reserve(FrameLimitPerLevel);
  out.allocations.reserve(FrameLimitPerLevel);
  out.firstLoad.reserve(FrameLimitPerLevel);
  FinishWatch finish;
  const int64_t firstFrame = world.time().frameCount();
  const double firstTime = world.time().GameTicks().Seconds();
  // Up to the frame after the next level's load (the level change out of this one).
  const size_t loadsWanted = tracker.levels().size() + (tracker.levels().empty() || tracker.levels().back().completed ? 2 : 1);
  bool afterLoad = false;
  bool afterFirstLoad = false;
  const Clock::time_point start = Clock::now();
  while (true) {
    if (world.time().frameCount() - firstFrame >= FrameLimitPerLevel) {
      error = "the level did not end within five minutes of game time";
      return false;
    }
    const size_t loadsBefore = tracker.levels().size();
    const int completedBefore = tracker.CompletedCount();
    player.Update();
    const bool steadyBefore = !afterLoad;
    g_tracing = g_trace.on && steadyBefore;
    const size_t allocsBefore = bench::AllAllocations();
    const Clock::time_point step = Clock::now();
    world.Step();
    out.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - step).count());
    const size_t allocs = bench::AllAllocations() - allocsBefore;
    g_tracing = false;
    const bool loaded = tracker.levels().size() != loadsBefore;
    const bool completed = tracker.CompletedCount() != completedBefore;
    if (loaded) finish.passed = false;
    const bool change = loaded || completed || afterLoad || loadsBefore == 0;
    // A frame found to be a change after the fact drops what the trace took from it.
    if (g_trace.on && change && steadyBefore) g_trace.stacks.resize(g_trace.stacks.size() - std::min(g_trace.stacks.size(), allocs));
    out.phases.push_back(change ? Phase::Change : finish.passed ? Phase::Board : Phase::Run);
    out.allocations.push_back(static_cast<uint32_t>(allocs));
    // The session's first level: the frames before it (the splash screen, which builds its grid
    // ahead), the frame that loads it and the frame after.
    const bool firstLoad = loadsBefore == 0;
    out.firstLoad.push_back(firstLoad || afterFirstLoad);
    afterLoad = loaded;
    afterFirstLoad = firstLoad && loaded;
    if (tracker.levels().size() >= loadsWanted && !loaded) break;
  }
  out.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  out.gameSeconds = world.time().GameTicks().Seconds() - firstTime;
  out.frames = world.time().frameCount() - firstFrame;
  out.boardBalls = boardBalls;
  out.level = level;
  out.warnings = session.Warnings();
  if (session.Errors() > 0) {
    error = "the session logged errors (see plinkoroll.log in a kept data folder)";
    return false;
  }
  return true;
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  // Nearest rank, as the headless frame budget reports it.
  const size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  const size_t index = std::min(values.size() - 1, rank > 0 ? rank - 1 : 0);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

void BM_Level(benchmark::State& state, Save save) {
  const int levelsBefore = static_cast<int>(state.range(0));
  double gameSeconds = 0.0, wallSeconds = 0.0, bootMs = 0.0, boardBalls = 0.0, warnings = 0.0;
  int64_t frames = 0;
  int level = 0;
  std::vector<double> allFrames;
  double phaseMax[3] = {0.0, 0.0, 0.0};
  double firstLoadMax = 0.0, levelChangeMax = 0.0;
  size_t steadyFrames = 0, steadyAllocs = 0, allocatingFrames = 0, changeAllocs = 0;
  LevelFigures figures;
  if (g_trace.on) {
    g_trace.stacks.reserve(200000);
    bench::g_onAllocation = &OnAllocation;
  }
  for (auto _ : state) {
    std::string error;
    if (!PlayLevel(save, levelsBefore, figures, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(figures.wallSeconds);
    gameSeconds += figures.gameSeconds;
    wallSeconds += figures.wallSeconds;
    bootMs += figures.bootMs;
    frames += figures.frames;
    boardBalls += figures.boardBalls;
    warnings += static_cast<double>(figures.warnings);
    level = figures.level;
    allFrames.insert(allFrames.end(), figures.frameMs.begin(), figures.frameMs.end());
    for (size_t i = 0; i < figures.frameMs.size(); ++i) {
      const int phase = static_cast<int>(figures.phases[i]);
      phaseMax[phase] = std::max(phaseMax[phase], figures.frameMs[i]);
      if (figures.phases[i] == Phase::Change) {
        double& worst = figures.firstLoad[i] ? firstLoadMax : levelChangeMax;
        worst = std::max(worst, figures.frameMs[i]);
        changeAllocs += figures.allocations[i];
        continue;
      }
      ++steadyFrames;
      steadyAllocs += figures.allocations[i];
      if (figures.allocations[i] > 0) ++allocatingFrames;
    }
  }
  bench::g_onAllocation = nullptr;
  g_trace.Print();
  const auto n = static_cast<double>(state.iterations());
  double stepMs = 0.0;
  for (double ms : allFrames) stepMs += ms;
  state.counters["game_s"] = gameSeconds / n;
  state.counters["wall_s"] = wallSeconds / n;
  state.counters["rt_factor"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["frame_mean_ms"] = allFrames.empty() ? 0.0 : stepMs / static_cast<double>(allFrames.size());
  state.counters["frame_max_ms"] = allFrames.empty() ? 0.0 : *std::max_element(allFrames.begin(), allFrames.end());
  state.counters["frame_p95_ms"] = Percentile(std::move(allFrames), 0.95);
  state.counters["run_max_ms"] = phaseMax[static_cast<int>(Phase::Run)];
  state.counters["board_max_ms"] = phaseMax[static_cast<int>(Phase::Board)];
  state.counters["change_max_ms"] = phaseMax[static_cast<int>(Phase::Change)];
  state.counters["first_load_ms"] = firstLoadMax;
  state.counters["level_change_max_ms"] = levelChangeMax;
  state.counters["steady_allocs_per_frame"] = steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["allocating_frames_pct"] = steadyFrames ? 100.0 * static_cast<double>(allocatingFrames) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["change_allocs"] = static_cast<double>(changeAllocs) / n;
  state.counters["boot_ms"] = bootMs / n;
  state.counters["board_balls"] = boardBalls / n;
  state.counters["level"] = level;
  state.counters["warnings"] = warnings / n;
  if (steadyAllocs > 0) {
    std::string figuresLine;
    for (const auto& [name, counter] : state.counters) figuresLine += " " + name + "=" + std::to_string(counter.value);
    std::fprintf(stderr, "level %d, %d levels before:%s\n", level, levelsBefore, figuresLine.c_str());
    const std::string message = std::to_string(allocatingFrames) + " of " + std::to_string(steadyFrames) +
                                " steady frames allocated (" + std::to_string(steadyAllocs) + " allocations)";
    state.SkipWithError(message.c_str());
  }
}

BENCHMARK_CAPTURE(BM_Level, fresh, Save::Fresh)
    ->Arg(0)
    ->ArgName("levels_before")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Level, strong_save, Save::Strong)
    ->Arg(0)
    ->ArgName("levels_before")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// A long session: what the levels before leave behind slows the later ones down.
BENCHMARK_CAPTURE(BM_Level, fresh, Save::Fresh)
    ->Arg(3)
    ->Arg(9)
    ->ArgName("levels_before")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// The longest track: the heaviest level change in and out.
BENCHMARK_CAPTURE(BM_Level, fresh, Save::Fresh)
    ->Arg(29)
    ->ArgName("levels_before")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
