// plinkoroll: the game's executable. With a display it opens a portrait window and plays; headless
// (or with --headless) the built-in autoplayer plays and a summary line is printed per level.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "app/app_options.h"
#include "app/balance_report.h"
#include "app/headless_run.h"
#include "app/window_run.h"
#include "devtools/cheats/application_version.h"

namespace {

using namespace Zephlark::App;

int Refuse(const std::string& problem) {
  std::fprintf(stderr, "plinkoroll: %s (see --help)\n", problem.c_str());
  return ExitBadCommandLine;
}

// The order of the tests is the precedence of the modes: a report wins over a ledger, and both win
// over --headless. The options are taken by value because the fallback below changes them.
int Run(AppOptions options, const char* program) {
  if (!options.report.empty()) return RunBalanceReport(options, program);
  if (!options.ledger.empty()) return RunLedgerGame(options);
  if (options.headless) return RunHeadless(options);
  const int code = RunWindowed(options);
  // The fallback is only for a run that asked for no screenshot. With --screenshot the
  // ExitNoWindow code goes back to the caller instead of a headless game being played.
  if (code == ExitNoWindow && options.screenshot.empty()) {
    std::puts("plinkoroll: no window could be opened; playing headless with the autoplayer.");
    options.headless = true;
    return RunHeadless(options);
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Parsing writes strings, flags and the replay speed straight into options, while the whole
  // numbers go through 64-bit locals and are copied over only once every check has passed.
  AppOptions options;
  // Numbers are read wide and range-checked here, so an option out of range is told in words.
  int64_t levels = 0, frames = 0, seed = 1, players = options.players, jobs = 0, player = 0;
  CLI::App app{"plinkoroll: run, throw, dig, and drop it all on the plinko board"};
  app.footer(ExitCodesHelp);
  app.add_flag("--headless", options.headless, "no window; the built-in autoplayer plays");
  app.add_flag("--autoplay", options.autoplay, "the autoplayer plays in the window too");
  CLI::Option* levelsOption =
      app.add_option("--levels", levels, "stop after N completed levels, 1 to 100000 (headless default: 1)");
  CLI::Option* framesOption =
      app.add_option("--frames", frames, "stop after N frames, 1 to 100000000 (repeatable: a fixed 1/60 s per frame)");
  CLI::Option* seedOption = app.add_option("--seed", seed, "seed of the shared random generator, 0 to 4294967295 (default 1)");
  app.add_option("--data-dir", options.dataDir, "folder for saves and reports (default: $XDG_DATA_HOME/plinkoroll)");
  app.add_option("--assets-dir", options.assetsDir, "folder of the game's content (default: the project's assets/)");
  app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame (after --frames) into an existing folder");
  app.add_flag("--fps", options.fps, "show the frame times, and report the frame budget at the end");
  app.add_flag("--mute", options.mute, "no sound (F2 toggles it in the window)");
  app.add_option("--report", options.report, "play the balance report into this folder (with --levels, --players)");
  CLI::Option* playersOption = app.add_option("--players", players, "balance report: players per profile, 1 to 1000 (default 16)");
  CLI::Option* jobsOption = app.add_option("--jobs", jobs, "balance report: games played at once, 1 to 64 (default: up to 4)");
  app.add_option("--profile", options.profile, "the autoplayer's kind of player: strong, median, weak");
  CLI::Option* playerOption = app.add_option("--player", player, "balance report: the player's number in its profile, from 0");
  app.add_option("--ledger", options.ledger, "balance report: book one headless game's levels into this file (JSON lines, and .csv)");
  CLI::Option* record = app.add_option("--record", options.record, "record the run into FILE, to replay it later");
  // Recording and replaying exclude each other. Giving both makes parse throw, and the run ends in
  // Refuse before any file is touched.
  app.add_option("--replay", options.replay, "play the recording in FILE back and check it; exit 4 if it differs")
      ->excludes(record);
  CLI::Option* replaySpeedOption =
      app.add_option("--replay-speed", options.replaySpeed, "a window replay's pace, times the recorded one, 0.01 to 100 (default 1)");
  app.set_version_flag("--version", std::string("plinkoroll ") + Zephlark::Game::Cheats::ApplicationVersion::BuildVersion());
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);  // --help, --version
  } catch (const CLI::ParseError& e) {
    // Refuse returns the program's own exit code for a bad command line rather than the one CLI11
    // would pick for the error.
    return Refuse(e.what());
  }

  std::string problem;
  // Only options actually given are checked, because some defaults lie outside the allowed range:
  // levels, frames and jobs start at 0, which stands for not given, while an explicit --levels 0
  // is refused. Each check also waits for an empty problem, so the first one found is the one
  // told.
  if (levelsOption->count() > 0 && problem.empty()) problem = RangeProblem("--levels", levels, 1, MaxLevels);
  if (framesOption->count() > 0 && problem.empty()) problem = RangeProblem("--frames", frames, 1, MaxFrames);
  if (seedOption->count() > 0 && problem.empty()) problem = RangeProblem("--seed", seed, 0, MaxSeed);
  if (playersOption->count() > 0 && problem.empty()) problem = RangeProblem("--players", players, 1, MaxPlayers);
  if (jobsOption->count() > 0 && problem.empty()) problem = RangeProblem("--jobs", jobs, 1, MaxJobs);
  if (playerOption->count() > 0 && problem.empty()) problem = RangeProblem("--player", player, 0, MaxPlayers);
  // The range test is written as a negated "inside" so that NaN is refused too: NaN fails both
  // comparisons, and the negation makes that a problem. Testing for "below or above" would let it
  // through.
  if (replaySpeedOption->count() > 0 && problem.empty() &&
      !(options.replaySpeed >= MinReplaySpeed && options.replaySpeed <= MaxReplaySpeed)) {
    problem = "--replay-speed must lie between 0.01 and 100";
  }
  // Paths are looked at only when the numbers were fine, so a range problem is not overwritten.
  if (problem.empty()) problem = PathProblem(options);
  if (!problem.empty()) return Refuse(problem);
  // From here on the casts cannot lose anything, as the ranges were checked above. Done before the
  // check, a seed of 4294967296 would silently wrap to 0.
  options.levels = static_cast<int>(levels);
  options.frames = static_cast<int>(frames);
  options.seed = static_cast<uint32_t>(seed);
  options.players = static_cast<int>(players);
  options.jobs = static_cast<int>(jobs);
  options.player = static_cast<int>(player);
  // Kept apart from the value, since an explicit --seed 1 and the default seed are otherwise the
  // same number.
  options.seedGiven = seedOption->count() > 0;

  // Whatever escapes the run is told in one line with a failing exit code, never an abort.
  try {
    return Run(options, argv[0]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plinkoroll: the game stopped: %s\n", e.what());
    return ExitErrorsLogged;
  }
}
