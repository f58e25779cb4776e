#pragma once
// The balance report: the levels played headless by several kinds of player (strong, median,
// weak), each game in a child process of its own, and per level and player where the money came
// from (finish, catchers, sacks, money doors) and where it went (upgrades, sacks), with the stats,
// the upgrade stages, the sacks, the board balls, the time and the seed, written as JSON and CSV.
//
//   plinkoroll --report DIR --levels 30 --players 16 [--jobs 4] [--seed 1]
//
// Each child is this program again with --record FILE --profile NAME: one game, one line of
// JSON and one of CSV per finished level, flushed as it goes (the parent counts them for its
// progress line).

#include <string>

#include "app/app_options.h"

namespace Zephlark::App {

// One recorded game (the child's side): plays options.levels levels with options.profile and
// appends each level's line to options.ledger (JSON lines) and options.ledger + ".csv".
int RunLedgerGame(const AppOptions& options);

// The whole report (the parent's side): `self` is the path of this program.
int RunBalanceReport(const AppOptions& options, const std::string& self);

// The CSV columns of a level's line, in order.
extern const char* const BalanceCsvHeader;

}  // namespace Zephlark::App
