// plinkoroll: the game's executable. With a display it opens a portrait window and plays; headless
// (or with --headless) the built-in autoplayer plays and a summary line is printed per level.

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/app_options.h"
#include "app/balance_report.h"
#include "app/headless_run.h"
#include "app/window_run.h"
#include "devtools/cheats/application_version.h"

int main(int argc, char** argv) {
  using namespace Zephlark::App;
  AppOptions options;
  CLI::App app{"plinkoroll: run, throw, dig, and drop it all on the plinko board"};
  app.add_flag("--headless", options.headless, "no window; the built-in autoplayer plays");
  app.add_flag("--autoplay", options.autoplay, "the autoplayer plays in the window too");
  app.add_option("--levels", options.levels, "stop after N completed levels (headless default: 1)")
      ->check(CLI::PositiveNumber);
  app.add_option("--frames", options.frames, "stop after N frames (repeatable: a fixed 1/60 s per frame)")
      ->check(CLI::PositiveNumber);
  CLI::Option* seed = app.add_option("--seed", options.seed, "seed of the shared random generator (default 1)");
  app.add_option("--data-dir", options.dataDir, "folder for saves and reports (default: $XDG_DATA_HOME/plinkoroll)");
  app.add_option("--assets-dir", options.assetsDir, "folder of the game's content (default: the project's assets/)");
  app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame (after --frames)");
  app.add_flag("--fps", options.fps, "show the frame times, and report the frame budget at the end");
  app.add_flag("--mute", options.mute, "no sound (F2 toggles it in the window)");
  app.add_option("--report", options.report, "play the balance report into this folder (with --levels, --players)");
  app.add_option("--players", options.players, "balance report: players per profile (default 16)")->check(CLI::PositiveNumber);
  app.add_option("--jobs", options.jobs, "balance report: games played at once (default: up to 4)")->check(CLI::PositiveNumber);
  app.add_option("--profile", options.profile, "the autoplayer's kind of player: strong, median, weak");
  app.add_option("--player", options.player, "balance report: the player's number in its profile");
  app.add_option("--ledger", options.ledger, "balance report: book one headless game's levels into this file (JSON lines, and .csv)");
  CLI::Option* record = app.add_option("--record", options.record, "record the run into FILE, to replay it later");
  app.add_option("--replay", options.replay, "play the recording in FILE back and check it; exit 4 if it differs")
      ->excludes(record);
  app.add_option("--replay-speed", options.replaySpeed, "a window replay's pace, times the recorded one (default 1)")
      ->check(CLI::PositiveNumber);
  app.set_version_flag("--version", std::string("plinkoroll ") + Zephlark::Game::Cheats::ApplicationVersion::BuildVersion());
  CLI11_PARSE(app, argc, argv);
  options.seedGiven = seed->count() > 0;

  if (!options.report.empty()) return RunBalanceReport(options, argv[0]);
  if (!options.ledger.empty()) return RunLedgerGame(options);
  if (options.headless) return RunHeadless(options);
  const int code = RunWindowed(options);
  if (code == ExitNoWindow && options.screenshot.empty()) {
    std::puts("plinkoroll: no window could be opened; playing headless with the autoplayer.");
    options.headless = true;
    return RunHeadless(options);
  }
  return code;
}
