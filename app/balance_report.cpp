/*
 * Measures the game's economy by having the autoplayer play it, either as one game in this process
 * or as a batch of child processes. A single game steps the world with the player in front and a
 * money book behind: bus events tell the book which phase the level is in, and the change of the
 * money after a frame is booked under that phase. When a level finishes, the book and the player's
 * stats go out as a JSON line and a CSV row. The batch starts one game per profile and player,
 * counts ledger lines to show progress, and joins the ledgers once the games have ended.
 */
#include "app/balance_report.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/autoplayer.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/level_tracker.h"
#include "economy/upgrade_resource.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/plinko_economy_events.h"
#include "game/plinko/plinko_ball_destroyer.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_sack.h"
#include "game/shooting/player_shooter_controller.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn, so variables set with
// setenv reach the children.
extern char** environ;

namespace Zephlark::App {

// The columns have to keep the order of the CSV print in RunLedgerGame, which writes rows without
// a header. sack_levels is a single column, with the levels joined by slashes, such as 0/0/2.
const char* const BalanceCsvHeader =
    "profile,player,seed,level,level_index,money_before,money_after,earned_finish,earned_catchers,earned_sacks,"
    "earned_doors,earned_other,spent_upgrades,spent_sacks,upgrades_bought,sacks_bought,damage,fire_rate,distance,"
    "stage_damage,stage_fire_rate,stage_distance,sacks,sack_levels,board_balls,game_seconds,wall_seconds";

namespace {

using Orlimo::EventBus;
using Orlimo::EventListener;
using Orlimo::EventSender;
using Orlimo::FinishPassedEvent;
using Orlimo::LevelLoadCompletedEvent;
using Orlimo::LevelStartEvent;
using Orlimo::MergeStateStartedEvent;
using Orlimo::PlinkoMoneyChangedEvent;
using Orlimo::UpgradeSystem::UpgradeResource;

// The stat upgrades' names: the preference keys of their purchase counts.
constexpr const char* UpgradeNames[] = {"Damage", "Fire Rate", "Distance"};

// Where one level's money came from and went.
struct LevelMoney {
  float before = 0.0f;
  float finish = 0.0f, catchers = 0.0f, sacks = 0.0f, doors = 0.0f, other = 0.0f;
  // Kept as positive amounts, although they come from negative changes of the money.
  float spentUpgrades = 0.0f, spentSacks = 0.0f;
  int upgradesBought = 0, sacksBought = 0;
};

// Follows the saved money of the level on show, frame by frame, and books every change by the
// phase of the level it happens in: the start screen spends on upgrades, the run's money doors
// pay, the finish pays before the spill, the spill's catches are earned when the merge state
// starts (split into sacks and catchers by where each ball was caught), the board's shop spends
// on sacks.
class MoneyBook {
 public:
  // Moved on by the bus events only: a level load sets Start, the level's start Run, passing the
  // finish Finish, and the merge state Board.
  enum class Phase { Start, Run, Finish, Board };

  // Registers this object's address with the static buses, so the destructor has to take off the
  // same listeners before the object goes.
  explicit MoneyBook(Engine::World& world) : _world(world) {
    EventBus<LevelLoadCompletedEvent>::AddListener(EventListener<LevelLoadCompletedEvent>::Of<&MoneyBook::OnLoad>(this));
    EventBus<LevelStartEvent>::AddListener(EventListener<LevelStartEvent>::Of<&MoneyBook::OnStart>(this));
    EventBus<FinishPassedEvent>::AddListener(EventListener<FinishPassedEvent>::Of<&MoneyBook::OnFinish>(this));
    EventBus<MergeStateStartedEvent>::AddListener(EventListener<MergeStateStartedEvent>::Of<&MoneyBook::OnMerge>(this));
    EventBus<PlinkoMoneyChangedEvent>::AddListener(
        EventListener<PlinkoMoneyChangedEvent>::Of<&MoneyBook::OnCatch>(this));
    // Counted where they happen: the first sack is free, so its purchase moves no money.
    _sackAdded = Game::PlinkoManager::OnSackAdded().Add([this] { ++_money.sacksBought; });
  }
  ~MoneyBook() {
    Game::PlinkoManager::OnSackAdded().Remove(_sackAdded);
    EventBus<LevelLoadCompletedEvent>::RemoveListener(
        EventListener<LevelLoadCompletedEvent>::Of<&MoneyBook::OnLoad>(this));
    EventBus<LevelStartEvent>::RemoveListener(EventListener<LevelStartEvent>::Of<&MoneyBook::OnStart>(this));
    EventBus<FinishPassedEvent>::RemoveListener(EventListener<FinishPassedEvent>::Of<&MoneyBook::OnFinish>(this));
    EventBus<MergeStateStartedEvent>::RemoveListener(
        EventListener<MergeStateStartedEvent>::Of<&MoneyBook::OnMerge>(this));
    EventBus<PlinkoMoneyChangedEvent>::RemoveListener(
        EventListener<PlinkoMoneyChangedEvent>::Of<&MoneyBook::OnCatch>(this));
  }
  // A copy would share _sackAdded, and its destructor would take the original's sack listener
  // away.
  MoneyBook(const MoneyBook&) = delete;
  MoneyBook& operator=(const MoneyBook&) = delete;

  const LevelMoney& money() const { return _money; }

  // After every frame: books the change of the money since the last frame.
  void AfterFrame() {
    // Empty after a level load, so the search runs again until the new level's resource is found
    // and loaded; until then nothing is booked. The events of the frame have already fired, so a
    // change is booked under the phase in which the frame ended.
    UpgradeResource* money = _resource.Get();
    if (!money) {
      money = LevelTracker::FindMoney(_world);
      // Counted from the moment it holds the stored amount.
      if (!money || !money->IsLoaded()) return;
      _resource = Engine::Handle<UpgradeResource>(money);
      _last = money->value;
      // Only the first find after a load sets the opening amount. If the resource had to be found
      // again in mid-level, _last would start over but before would stay.
      if (_fresh) _money.before = _last;
      _fresh = false;
      // The line that OnCatch uses to tell catchers from sacks. With the catcher at y 2 it lies at
      // 2.9; without a catcher the earlier value stays.
      if (auto* catcher = _world.FindObjectOfType<Game::PlinkoBallDestroyer>()) {
        // Between the catcher's box (0 to 0.6 above the floor) and the sacks' slots.
        _catcherTopY = catcher->transform().position().y + 0.9f;
      }
    }
    const float change = money->value - _last;
    _last = money->value;
    // Has to come before the switch: the phase is already Board, where the spill's money would be
    // booked as other. The frame's whole change counts as catches, and even a change of zero
    // clears the flag.
    if (_mergeStarted) {
      _mergeStarted = false;
      BookCatches(change);
      return;
    }
    if (change == 0.0f) return;
    switch (_phase) {
      case Phase::Start:
        // Going from 100 to 50 gives a change of -50, so subtracting it adds 50 to the spending.
        // One frame's drop counts as one upgrade.
        if (change < 0.0f) {
          _money.spentUpgrades -= change;
          ++_money.upgradesBought;
        } else {
          _money.other += change;
        }
        break;
      // Booked with its sign, so a loss during the run lowers the doors' sum. The finish below is
      // treated alike.
      case Phase::Run: _money.doors += change; break;
      case Phase::Finish: _money.finish += change; break;
      case Phase::Board:
        // Only the amount is booked here; the number of sacks comes from the OnSackAdded listener,
        // which sees the free one too.
        if (change < 0.0f) {
          _money.spentSacks -= change;
        } else {
          _money.other += change;
        }
        break;
    }
  }

  // Clears the book for the new level, so money() has to be read before the next load. The opening
  // amount comes from the preferences first and is replaced by the resource's own value once that
  // has loaded.
  void OnLoad(EventSender, const LevelLoadCompletedEvent&) {
    _money = LevelMoney{};
    _money.before = _world.preferences().GetFloat(LevelTracker::MoneyKey, 0.0f);
    _resource = {};
    _fresh = true;
    _phase = Phase::Start;
    _caughtBySacks = _caughtByCatchers = 0.0f;
  }
  void OnStart(EventSender, const LevelStartEvent&) { _phase = Phase::Run; }
  void OnFinish(EventSender, const FinishPassedEvent&) { _phase = Phase::Finish; }
  // Only raises a flag: the amount is read from the money itself, in the AfterFrame that follows.
  void OnMerge(EventSender, const MergeStateStartedEvent&) {
    _phase = Phase::Board;
    _mergeStarted = true;
  }
  // The sums are not booked as money. They serve as weights for splitting what the merge state
  // pays out.
  void OnCatch(EventSender, const PlinkoMoneyChangedEvent& e) {
    (e.pos.y < _catcherTopY ? _caughtByCatchers : _caughtBySacks) += e.collectedMoney;
  }

 private:
  // The spill's money, earned in one amount (truncated) as the merge state starts.
  void BookCatches(float earned) {
    const float caught = _caughtBySacks + _caughtByCatchers;
    // Shares the payout in proportion. If catchers caught 30.4 and sacks 91.2 and 121 was paid,
    // the catchers get 121 * 30.4 / 121.6 = 30.25 and the sacks the remaining 90.75, so the parts
    // still add up to the payout. With nothing caught the division is skipped and the sacks get it
    // all.
    const float byCatchers = caught > 0.0f ? earned * _caughtByCatchers / caught : 0.0f;
    _money.catchers += byCatchers;
    _money.sacks += earned - byCatchers;
  }

  Engine::World& _world;
  Engine::Handle<UpgradeResource> _resource;
  LevelMoney _money;
  float _last = 0.0f;
  bool _fresh = true;
  bool _mergeStarted = false;
  Phase _phase = Phase::Start;
  float _catcherTopY = 0.9f;
  float _caughtBySacks = 0.0f, _caughtByCatchers = 0.0f;
  int _sackAdded = -1;
};

// The player's stats and board at the moment a level is reported.
struct LevelState {
  float damage = 0.0f, fireRate = 0.0f, distance = 0.0f;
  int stages[3] = {0, 0, 0};
  std::vector<int> sacks;
  int boardBalls = 0;
};

// Reads the live objects of the world. Whatever is not there, such as the shooter or the plinko
// manager, leaves its fields at zero.
LevelState ReadLevelState(Engine::World& world) {
  LevelState s;
  if (const Engine::Transform* character = Orlimo::InterfaceBus<Engine::Transform>::Get()) {
    if (const auto* shooter = character->gameObject().GetComponent<Game::PlayerShooterController>()) {
      s.damage = shooter->BasePower();
      s.fireRate = shooter->BaseFireRate;
      s.distance = shooter->BaseDistance;
    }
  }
  // The index follows UpgradeNames: damage, fire rate, distance. The prints in RunLedgerGame rely
  // on the same order.
  for (int i = 0; i < 3; ++i) s.stages[i] = world.preferences().GetInt(UpgradeNames[i], 0);
  for (const auto* sack : world.FindObjectsOfType<Game::PlinkoSack>()) s.sacks.push_back(sack->Level());
  if (const auto* manager = Game::PlinkoManager::Instance()) s.boardBalls = manager->SpawnedBallCount();
  return s;
}

std::string ProfileName(const AppOptions& options) { return options.profile.empty() ? "default" : options.profile; }

}  // namespace

// Plays one game and writes its ledger as it goes. The profile and both files are checked before
// the session boots, so a wrong name or path ends the run early.
int RunLedgerGame(const AppOptions& options) {
  const std::optional<AutoplayerProfile> profile = AutoplayerProfile::Named(ProfileName(options));
  if (!profile) {
    fmt::print(stderr, "plinkoroll: no player profile named \"{}\"\n", ProfileName(options));
    return ExitErrorsLogged;
  }
  std::FILE* json = std::fopen(options.ledger.c_str(), "w");
  std::FILE* csv = std::fopen((options.ledger + ".csv").c_str(), "w");
  if (!json || !csv) {
    fmt::print(stderr, "plinkoroll: cannot write {}\n", options.ledger);
    // One of the two may have opened even though the other failed.
    if (json) std::fclose(json);
    if (csv) std::fclose(csv);
    return ExitErrorsLogged;
  }

  GameSession session(options, nullptr);
  std::string error;
  if (!session.Boot(&error)) {
    fmt::print(stderr, "plinkoroll: {}\n", error);
    std::fclose(json);
    std::fclose(csv);
    return ExitErrorsLogged;
  }
  Engine::World& world = session.world();
  LevelTracker& tracker = session.tracker();
  // Declared after the session because it refers to the session's world and so has to be destroyed
  // first. A load event fired during Boot would not reach it; _fresh starts out true, so the first
  // loaded resource still gives the opening amount.
  MoneyBook book(world);
  using Clock = std::chrono::steady_clock;
  // The first level's wall time runs from here, a later one's from the report of the level before
  // it.
  Clock::time_point levelWallStart = Clock::now();
  const std::string name = profile->name;
  // Uses the book, the files and the clock by reference, so it has to be called before the files
  // are closed below. The figures are those of the level just finished, as the book is cleared
  // only by the next load.
  tracker.onLevelFinished = [&](const LevelRecord& r) {
    const LevelMoney& m = book.money();
    const LevelState s = ReadLevelState(world);
    const double wall = std::chrono::duration<double>(Clock::now() - levelWallStart).count();
    const float gameSeconds = r.completedAt - r.loadedAt;
    fmt::print(json,
               "{{\"profile\":\"{}\",\"player\":{},\"seed\":{},\"level\":{},\"levelIndex\":{},\"success\":{},"
               "\"moneyBefore\":{:.2f},\"moneyAfter\":{:.2f},"
               "\"earned\":{{\"finish\":{:.2f},\"catchers\":{:.2f},\"sacks\":{:.2f},\"doors\":{:.2f},\"other\":{:.2f}}},"
               "\"spent\":{{\"upgrades\":{:.2f},\"sacks\":{:.2f}}},\"bought\":{{\"upgrades\":{},\"sacks\":{}}},"
               "\"stats\":{{\"damage\":{:g},\"fireRate\":{:g},\"distance\":{:g}}},"
               "\"stages\":{{\"damage\":{},\"fireRate\":{},\"distance\":{}}},\"sacks\":[{}],\"boardBalls\":{},"
               "\"gameSeconds\":{:.2f},\"wallSeconds\":{:.3f}}}\n",
               name, options.player, options.seed, r.number, r.levelIndex, r.success ? "true" : "false", m.before,
               r.moneyAtEnd, m.finish, m.catchers, m.sacks, m.doors, m.other, m.spentUpgrades, m.spentSacks,
               m.upgradesBought, m.sacksBought, s.damage, s.fireRate, s.distance, s.stages[0], s.stages[1],
               s.stages[2], fmt::join(s.sacks, ","), s.boardBalls, gameSeconds, wall);
    // The same values as the JSON line, in the order of BalanceCsvHeader, except that the number
    // of sacks is added and success is left out.
    fmt::print(csv, "{},{},{},{},{},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{},{},{:g},{:g},{:g},{},{},{},{},{},{},{:.2f},{:.3f}\n",
               name, options.player, options.seed, r.number, r.levelIndex, m.before, r.moneyAtEnd, m.finish,
               m.catchers, m.sacks, m.doors, m.other, m.spentUpgrades, m.spentSacks, m.upgradesBought, m.sacksBought,
               s.damage, s.fireRate, s.distance, s.stages[0], s.stages[1], s.stages[2], s.sacks.size(),
               fmt::join(s.sacks, "/"), s.boardBalls, gameSeconds, wall);
    // Flushed level by level, so the parent process can count the lines while the game is still
    // running, and finished levels are kept if it ends badly.
    std::fflush(json);
    std::fflush(csv);
    levelWallStart = Clock::now();
  };

  const int levels = options.levels > 0 ? options.levels : 1;
  // The limit covers the whole game, not a single level: a quick level leaves its spare frames to
  // a slow one. The cast comes before the multiplication so that the product is formed in 64 bits.
  const int64_t frameLimit = static_cast<int64_t>(levels) * HeadlessFramesPerLevel;
  Autoplayer player(world, options.seed);
  player.UseProfile(*profile);
  while (world.time().frameCount() < frameLimit && tracker.CompletedCount() < levels) {
    // The order matters: the player queues its events, the step plays them out, and the book then
    // compares the money with that of the frame before.
    player.Update();
    world.Step();
    book.AfterFrame();
  }
  std::fclose(json);
  std::fclose(csv);
  // Logged errors outrank the level count, so a game that reached its last level can still end as
  // failed.
  if (session.Errors() > 0) return ExitErrorsLogged;
  return tracker.CompletedCount() >= levels ? ExitOk : ExitUnfinished;
}

namespace {

struct ReportGame {
  std::string profile;
  int player = 0;
  uint32_t seed = 0;
  std::filesystem::path ledger;
  // Stays at -1 until the game is started; the polling and the progress count skip games without a
  // process.
  pid_t pid = -1;
  bool done = false;
  int exitCode = 0;
};

// A file that does not exist yet counts as zero lines. A last line still being written is counted
// too, which is good enough for the progress display it feeds.
size_t CountLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  size_t n = 0;
  std::string line;
  while (std::getline(in, line)) n += line.empty() ? 0 : 1;
  return n;
}

// Cuts off fractions and turns negative values into zero: 59.9 gives 59s and 125.7 gives 2m05s.
std::string Duration(double seconds) {
  const auto s = static_cast<long long>(std::max(0.0, seconds));
  return s >= 60 ? fmt::format("{}m{:02d}s", s / 60, s % 60) : fmt::format("{}s", s);
}

// Starts one game as a child process and returns without waiting for it. True means the process
// was created; how the game went shows later in its exit status.
bool Spawn(const std::string& self, const AppOptions& options, const std::filesystem::path& folder, ReportGame& game) {
  const std::filesystem::path data = folder / (game.profile + "-" + std::to_string(game.player));
  std::error_code ec;
  std::filesystem::remove_all(data, ec);  // every game starts as a first launch
  std::vector<std::string> args{self,
                                "--ledger",
                                game.ledger.string(),
                                "--profile",
                                game.profile,
                                "--player",
                                std::to_string(game.player),
                                "--levels",
                                std::to_string(options.levels),
                                "--seed",
                                std::to_string(game.seed),
                                "--data-dir",
                                data.string()};
  if (!options.assetsDir.empty()) {
    args.push_back("--assets-dir");
    args.push_back(options.assetsDir);
  }
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change from here until
  // posix_spawn has returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = (folder / (game.profile + "-" + std::to_string(game.player) + ".log")).string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Has to follow the open of the log: it copies the new stdout, so both streams end up in the
  // same file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // posix_spawn does not search PATH, so self has to be a path that leads to the program.
  const int rc = posix_spawn(&game.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0;
}

}  // namespace

int RunBalanceReport(const AppOptions& options, const std::string& self) {
  const std::filesystem::path out = options.report;
  const std::filesystem::path games = out / "games";
  std::error_code ec;
  std::filesystem::create_directories(games, ec);
  if (ec) {
    fmt::print(stderr, "plinkoroll: cannot make {}: {}\n", games.string(), ec.message());
    return ExitErrorsLogged;
  }
  const int levels = options.levels > 0 ? options.levels : 30;
  AppOptions childOptions = options;
  // The children get the resolved number. Passed on as 0, it would make them play one level, the
  // default of RunLedgerGame, instead of 30.
  childOptions.levels = levels;
  const int players = std::max(1, options.players);
  // Half the hardware threads, within 1 to 4: 6 threads give 3 jobs and 16 give 4. An unknown
  // count is reported as 0 and gives 1.
  const int jobs = options.jobs > 0 ? options.jobs : std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);
  // No sound device for the children.
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  // The same seeds for every profile, so the players differ by how they play only.
  std::vector<ReportGame> all;
  for (std::string_view profile : AutoplayerProfile::Names) {
    for (int i = 0; i < players; ++i) {
      ReportGame g;
      g.profile = std::string(profile);
      g.player = i;
      // With a base seed of 7, players 0, 1 and 2 get 7, 8 and 9 in every profile.
      g.seed = options.seed + static_cast<uint32_t>(i);
      g.ledger = games / (g.profile + "-" + std::to_string(i) + ".jsonl");
      // Lines left from an earlier report would otherwise be counted as progress before the new
      // game opens its ledger.
      std::filesystem::remove(g.ledger, ec);
      all.push_back(std::move(g));
    }
  }
  const size_t totalLevels = all.size() * static_cast<size_t>(levels);
  fmt::print("plinkoroll: balance report, {} levels x {} players x {} profiles, {} at a time, into {}\n", levels,
             players, std::size(AutoplayerProfile::Names), jobs, out.string());

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point lastLine = start;
  size_t next = 0;
  int running = 0;
  const bool tty = isatty(STDOUT_FILENO);
  // One pass fills the free slots, collects the games that have ended, shows the progress, and
  // then sleeps for a moment.
  for (;;) {
    while (running < jobs && next < all.size()) {
      ReportGame& g = all[next++];
      // A game that cannot be started takes up no slot; its exit code of -1 makes it count as
      // failed at the end.
      if (!Spawn(self, childOptions, games, g)) {
        g.done = true;
        g.exitCode = -1;
        continue;
      }
      ++running;
    }
    for (ReportGame& g : all) {
      if (g.pid <= 0 || g.done) continue;
      int status = 0;
      // WNOHANG makes this return 0 at once while the child is still running, so one long game
      // does not hold up the others.
      if (waitpid(g.pid, &status, WNOHANG) == g.pid) {
        g.done = true;
        // A game ended by a signal gets 128 plus the signal's number, as shells report it: signal
        // 9 gives 137.
        g.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        --running;
      }
    }
    size_t done = 0;
    // Capped at the levels asked for, so done cannot exceed totalLevels and the unsigned
    // subtraction for the time left cannot wrap around.
    for (const ReportGame& g : all) done += g.pid > 0 ? std::min<size_t>(CountLines(g.ledger), levels) : 0;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const bool finished = running == 0 && next >= all.size();
    // Assumes the pace so far holds: 40 of 120 levels in 60 seconds leave 60 / 40 * 80 = 120
    // seconds, shown as 2m00s. Before the first level is done there is no pace to go by.
    const std::string left = done > 0 ? Duration(elapsed / static_cast<double>(done) * static_cast<double>(totalLevels - done)) : "?";
    const std::string line = fmt::format("balance: {} of {} levels done, {} players x {} profiles, {} running, about {} left",
                                         done, totalLevels, players, std::size(AutoplayerProfile::Names), running, left);
    if (tty) {
      // The line is written over itself; the blanks at the end cover what is left of a slightly
      // longer one.
      fmt::print("\r{}   ", line);
      std::fflush(stdout);
    } else if (finished || Clock::now() - lastLine > std::chrono::seconds(5)) {
      fmt::print("{}\n", line);
      std::fflush(stdout);
      lastLine = Clock::now();
    }
    if (finished) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  if (tty) fmt::print("\n");

  // The games' lines, profile by profile and player by player.
  std::ofstream json(out / "balance.json");
  std::ofstream csv(out / "balance.csv");
  json << fmt::format("{{\"levels\":{},\"players\":{},\"seed\":{},\"profiles\":[\"{}\"],\"records\":[\n", levels,
                      players, options.seed, fmt::join(AutoplayerProfile::Names, "\",\""));
  csv << BalanceCsvHeader << "\n";
  bool first = true;
  int failed = 0;
  for (const ReportGame& g : all) {
    // A failed game is reported and counted, but the levels it did finish still go into the joined
    // files.
    if (g.exitCode != 0) {
      ++failed;
      fmt::print(stderr, "plinkoroll: the {} player {} (seed {}) ended with {}; see {}\n", g.profile, g.player, g.seed,
                 g.exitCode, (games / (g.profile + "-" + std::to_string(g.player) + ".log")).string());
    }
    std::ifstream in(g.ledger);
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      // The separator goes before a record, and first is shared by the games, so a game with an
      // empty ledger leaves no stray comma.
      json << (first ? "" : ",\n") << line;
      first = false;
    }
    std::ifstream rows(g.ledger.string() + ".csv");
    for (std::string line; std::getline(rows, line);) {
      if (!line.empty()) csv << line << "\n";
    }
  }
  json << "\n]}\n";
  fmt::print("plinkoroll: wrote {} and {} in {}\n", (out / "balance.json").string(), (out / "balance.csv").string(),
             Duration(std::chrono::duration<double>(Clock::now() - start).count()));
  return failed > 0 ? ExitErrorsLogged : ExitOk;
}

}  // namespace Zephlark::App
