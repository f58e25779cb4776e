// The program as a player (or a CI job) runs it: headless summaries, exit codes, screenshots.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <regex>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "app/app_options.h"
#include "app/balance_report.h"
#include "app/app_test_support.h"
#include "app/window_run.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace Zephlark::App {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using Tests::RunProgram;
using Tests::TempFolder;

// The run is bounded by frames and asks for no number of levels, so reaching the frame limit is a
// normal end with exit code 0. The level line is matched without its outcome, which this test
// leaves open.
TEST(ProgramTest, HeadlessRunBootsTheGameAndReportsTheLevelItReached) {
  TempFolder data;
  // RunProgram hands its arguments to a shell, hence the single quotes: without them a space in
  // the temporary folder's path would split it into two arguments.
  const Tests::ProgramRun run = RunProgram("--headless --frames 300 --seed 1 --data-dir '" + data.Path().string() + "'");
  EXPECT_EQ(run.exitCode, ExitOk) << run.output;
  EXPECT_THAT(run.output, HasSubstr("plinkoroll: headless, seed 1"));
  EXPECT_THAT(run.output, ContainsRegex("level 1 \\(index 0\\): "));
  // Game time is counted in frames of 1/60 s, not by the clock: 300 / 60 = 5.0 s, however fast the
  // machine gets through them.
  EXPECT_THAT(run.output, ContainsRegex("in 300 frames \\(5\\.0 s of game time\\).* 0 errors"));
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.sqlite")) << "saves go to the data folder";
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "plinkoroll.log"));
}

// Reads the outcome of each level back from the printed summary. The pattern accepts only
// "success", so a level that ended otherwise shows up as a match too few.
TEST(ProgramTest, HeadlessAutoplayerPlaysTwoLevelsThroughToTheirSuccess) {
  TempFolder data;
  const auto run = RunProgram("--headless --levels 2 --seed 1 --data-dir '" + data.Path().string() + "'");
  ASSERT_EQ(run.exitCode, ExitOk) << run.output;
  // One line per level: its number, its outcome and time, the money and the shooter's stats,
  // the board's sacks.
  const std::regex line(
      R"(level (\d+) \(index (\d+)\): success in [0-9.]+ s, money (\d+) \(([+-]\d+)\), damage .*, sacks ([0-9/]+))");
  // The matches hold iterators into run.output rather than copies of the text, so run must outlive
  // them and stay unchanged.
  std::vector<std::smatch> levels;
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line); it != std::sregex_iterator(); ++it) {
    levels.push_back(*it);
  }
  // The checks below index both levels, so a wrong count has to stop the test here.
  ASSERT_EQ(levels.size(), 2u) << run.output;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(std::stoi(levels[i][1]), i + 1);
    EXPECT_EQ(std::stoi(levels[i][2]), i) << "the levels in their authored order";
  }
  // The finish line alone pays 100: the free sack and the ones after it are bought at the end of
  // the first level and merged, so a sack above the first level stands on the board.
  EXPECT_THAT(levels[0][5].str(), ContainsRegex("(^|/)[1-9]")) << run.output;
  // Group 3 is the money at the end of a level and group 4 the signed change over it; stoi accepts
  // the plus sign. With 120 after the first level and (+80) on the second, the second must end at
  // 200.
  EXPECT_EQ(std::stoi(levels[1][3]), std::stoi(levels[0][3]) + std::stoi(levels[1][4])) << "money carries over";
  EXPECT_THAT(run.output, ContainsRegex("2 of 2 levels in [0-9]+ frames.* 0 errors"));
}

// The CSV lines of a report, split at the commas.
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file) {
  // A file that cannot be opened gives no rows, because the first getline fails at once; the
  // caller's row count then catches it.
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream cellsOf(line);
    // Commas are split without regard to quotes, and an empty cell after the last comma is
    // dropped: "a,b," gives two cells. Such a row comes out shorter than its header.
    for (std::string cell; std::getline(cellsOf, cell, ',');) cells.push_back(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

// Plays a small balance report and checks its CSV as an account book, then the JSON beside it. One
// level, one player and three profiles make three games, which --jobs 3 lets run at the same time.
TEST(ProgramTest, TheBalanceReportBooksEveryCoinOfEachPlayer) {
  TempFolder out;
  const auto run = RunProgram("--report '" + out.Path().string() + "' --levels 1 --players 1 --jobs 3 --seed 5");
  ASSERT_EQ(run.exitCode, ExitOk) << run.output;
  EXPECT_THAT(run.output, HasSubstr("3 of 3 levels done, 1 players x 3 profiles"));

  const auto rows = ReadCsv(out.Path() / "balance.csv");
  ASSERT_EQ(rows.size(), 4u) << "the header and one level of each profile";
  const std::vector<std::string>& header = rows.front();
  // The expected names are split from BalanceCsvHeader in the same way as the file's first line,
  // so a renamed or reordered column needs no change here.
  std::vector<std::string> expected;
  {
    std::stringstream names(BalanceCsvHeader);
    for (std::string name; std::getline(names, name, ',');) expected.push_back(name);
  }
  EXPECT_EQ(header, expected);
  // Cells are looked up by column name, so the checks below do not depend on the order of the
  // columns.
  std::map<std::string, size_t> column;
  for (size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
  const auto number = [&](const std::vector<std::string>& row, const char* name) {
    // The name is checked first because operator[] on the map would add an unknown name with index
    // 0 instead of failing.
    EXPECT_TRUE(column.count(name)) << name;
    return std::stod(row.at(column[name]));
  };
  std::set<std::string> profiles;
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // number() uses the header's positions, so a row of another length must stop the test before
    // any of its cells is read.
    ASSERT_EQ(row.size(), header.size());
    SCOPED_TRACE(row[0]);
    profiles.insert(row[0]);
    EXPECT_EQ(number(row, "level"), 1);
    EXPECT_EQ(number(row, "seed"), 5) << "every profile plays the same seeds";
    EXPECT_EQ(number(row, "money_before"), 0) << "each game starts as a first launch";
    EXPECT_EQ(number(row, "earned_finish"), 100) << "the finish line pays 100";
    EXPECT_GT(number(row, "earned_catchers"), 0) << "no sack stands on the first board: the catchers take every ball";
    EXPECT_GE(number(row, "board_balls"), 10) << "the board's ten start balls at least";
    // The book balances: what the level ended with is what it began with, plus every source,
    // minus every purchase.
    const double booked = number(row, "money_before") + number(row, "earned_finish") + number(row, "earned_catchers") +
                          number(row, "earned_sacks") + number(row, "earned_doors") + number(row, "earned_other") -
                          number(row, "spent_upgrades") - number(row, "spent_sacks");
    // The amounts are decimals read back from text, so they are compared with a tolerance.
    // Starting at 0, earning 100 at the finish and 40 from catchers and spending 90 on sacks books
    // 50; a money_after of 49.96 would still pass.
    EXPECT_NEAR(number(row, "money_after"), booked, 0.05);
    EXPECT_GE(number(row, "sacks_bought"), 1) << "the first sack is free";
  }
  // Three rows that yield three different names mean that each profile has exactly one row; a
  // profile played twice would leave the set short.
  EXPECT_EQ(profiles, (std::set<std::string>{"strong", "median", "weak"}));

  std::ifstream json(out.Path() / "balance.json");
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  const std::string text((std::istreambuf_iterator<char>(json)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, HasSubstr(R"("profiles":["strong","median","weak"])"));
  // The regex is a named object because sregex_iterator keeps a pointer to it while it walks the
  // text. The opening brace in the pattern keeps the "profiles" list from being counted as a
  // record.
  const std::regex record(R"(\{"profile":)");
  EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), record), std::sregex_iterator()), 3);
}

// Two processes share one data folder, so whatever the second knows of the first has come from the
// files there.
TEST(ProgramTest, ARestartResumesAtTheNextLevelWithTheMoneyKept) {
  TempFolder data;
  const std::string dir = " --data-dir '" + data.Path().string() + "'";
  const auto first = RunProgram("--headless --levels 1 --seed 1" + dir);
  ASSERT_EQ(first.exitCode, ExitOk) << first.output;
  std::smatch won;
  // The match refers to first.output, which lives to the end of the test; the regex is no longer
  // needed after the search and can be a temporary.
  ASSERT_TRUE(std::regex_search(first.output, won, std::regex(R"(level 1 \(index 0\): success in [0-9.]+ s, money (\d+))")))
      << first.output;

  // A new process on the same data folder: the progression and the saved money come back.
  const auto second = RunProgram("--headless --levels 1 --seed 1" + dir);
  // --levels counts the levels completed in one run, not the progress of the save, so the same
  // arguments now finish level 2.
  ASSERT_EQ(second.exitCode, ExitOk) << second.output;
  std::smatch resumed;
  ASSERT_TRUE(std::regex_search(second.output, resumed,
                                std::regex(R"(level 2 \(index 1\): success in [0-9.]+ s, money (\d+) \(([+-]\d+)\))")))
      << second.output;
  EXPECT_EQ(std::stoi(resumed[1]), std::stoi(won[1]) + std::stoi(resumed[2]));
}

TEST(ProgramTest, TheSameSeedPlaysTheSameRun) {
  TempFolder data;
  // Each run gets its own new folder. With a shared one the second run would start from the first
  // one's save and differ for that reason alone. The folders need not exist beforehand, as their
  // parent does.
  const auto first = RunProgram("--headless --frames 400 --seed 7 --data-dir '" + (data.Path() / "a").string() + "'");
  const auto second = RunProgram("--headless --frames 400 --seed 7 --data-dir '" + (data.Path() / "b").string() + "'");
  ASSERT_EQ(first.exitCode, ExitOk) << first.output;
  // The data folder is named in the first line; everything after it must match.
  auto tail = [](const std::string& s) { return s.substr(s.find('\n')); };
  EXPECT_EQ(tail(first.output), tail(second.output));
}

TEST(ProgramTest, ContentThatCannotBootIsAnErrorNamingTheFile) {
  TempFolder data, assets;
  Tests::CopyContent(assets.Path());
  // Opening the stream empties the copied file, and the temporary is destroyed at the end of the
  // statement, so the new text is on disk before the program starts.
  std::ofstream(assets.Path() / "ModuleRegistry.json")
      << R"({"type": "ModuleRegistry", "modules": ["modules/Missing"]})";
  const auto run = RunProgram("--headless --frames 10 --data-dir '" + data.Path().string() + "' --assets-dir '" +
                              assets.Path().string() + "'");
  // Exit code 1 also stands for errors logged during a run, so the output is checked as well to
  // tell a failed start from those.
  EXPECT_EQ(run.exitCode, ExitErrorsLogged);
  EXPECT_THAT(run.output, HasSubstr("the game could not start"));
  EXPECT_THAT(run.output, HasSubstr("modules/Missing"));
}

// A save the game cannot use now is not a damaged one: the game says why and stops, and the files
// stay as they were (nothing moved aside, nothing played into memory).
TEST(ProgramTest, ASaveThatCannotBeUsedStopsTheGameWithTheReasonAndIsLeftAsItIs) {
  // inTheWay is the name under which a folder is put where the program expects a file, and reason
  // is the text it must print about it.
  struct Case {
    const char* name;
    const char* inTheWay;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder where the save goes", "prefs.sqlite", "prefs.sqlite: it is a folder, not a file"},
      {"a folder where its journal goes", "prefs.sqlite-wal", "prefs.sqlite-wal is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder data;
    // The inner folder "kept" is a marker: if the program cleared or replaced what is in its way,
    // the marker would be gone afterwards.
    std::filesystem::create_directories(data.Path() / c.inTheWay / "kept");
    const auto run = RunProgram("--headless --levels 1 --seed 1 --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(run.exitCode, ExitSaveUnusable) << run.output;
    EXPECT_THAT(run.output, HasSubstr(c.reason));
    EXPECT_THAT(run.output, HasSubstr("It was left as it is"));
    EXPECT_THAT(run.output, Not(HasSubstr("level 1 (index 0)"))) << "nothing is played unsaved";
    EXPECT_TRUE(std::filesystem::is_directory(data.Path() / c.inTheWay / "kept"));
    // A save that was moved aside would leave an entry with "damaged" in its name in the data
    // folder, so the names there are searched for it.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
  }
}

// Every value a save holds is input: out of range, it is replaced where it is read by a sound one,
// with a warning naming the key, and the game plays on (it used to abort on the first of these).
TEST(ProgramTest, AHostileSaveIsPlayedWithSoundValuesAndAWarningPerKey) {
  TempFolder data;
  {
    // The store is given this log, so the log is declared first and destroyed last. Both go at the
    // closing brace, before the program opens the same file from its own process.
    Engine::Log log;
    auto store = Engine::SqlitePreferenceStore::Open(data.Path() / "prefs.sqlite", log);
    store->SetInt("Slot0", 2147483647);
    store->SetInt("Slot1", -5);
    store->SetInt("BoughtSackAmount", -5);
    // NaN compares false with everything, so a plain "below minimum or above maximum" test would
    // let it through; it needs a case of its own.
    store->SetFloat("gold_saved", std::numeric_limits<float>::quiet_NaN());
    store->SetInt("Damage", -5);
    store->SetInt("Fire Rate", 2147483647);
    store->SetInt("Zephlark.Orlimo.Common__LastSuccessfulLevelIndex", 2147483647);
    store->SetInt("Zephlark.Orlimo.Common__LastSuccessfulVirtualLevelIndex", 2147483647);
  }
  const auto run = RunProgram("--headless --levels 1 --seed 1 --data-dir '" + data.Path().string() + "'");
  // Replaced values are reported as warnings, and warnings do not count as errors: the run still
  // has to end with exit code 0.
  EXPECT_EQ(run.exitCode, ExitOk) << run.output;
  for (const char* warning :
       {"\"Slot0\" holds 2147483647", "\"Slot1\" holds -5", "\"BoughtSackAmount\" holds -5", "\"gold_saved\" holds NaN",
        "\"Damage\" holds -5", "\"Fire Rate\" holds 2147483647", "LastSuccessfulLevelIndex\" holds 2147483647",
        "LastSuccessfulVirtualLevelIndex\" holds 2147483647, outside -1 to 1000000000; using 1000000000"}) {
    EXPECT_THAT(run.output, HasSubstr(warning));
  }
  // The saved virtual index 2147483647 is brought down to 1000000000. The next level has index
  // 1000000001, and its printed number is one higher, 1000000002. The index of the level actually
  // loaded is left open.
  EXPECT_THAT(run.output, ContainsRegex("level 1000000002 \\(index [0-9]+\\): success"));
  EXPECT_THAT(run.output, ContainsRegex("1 of 1 levels in [0-9]+ frames.* 0 errors"));
}

// Counts the places where part begins, overlapping ones included, since the search goes on one
// character after each hit: "aa" is found twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Every bad content file stops the game before the save is opened, with one message that names
// the file and the field; no level is built from it.
TEST(ProgramTest, BadContentStopsTheGameBeforeTheSaveWithOneMessage) {
  // text replaces the whole of file in a copy of the content, and each string in said must appear
  // somewhere in the output.
  struct Case {
    const char* file;
    const char* text;
    std::vector<std::string> said;
  };
  // The cases cover an empty module list, a list without a level loader, JSON that breaks off, and
  // numbers out of range. The broken JSON has no field to name, so only its file is expected. 3e38
  // still fits in a float (the largest is about 3.4e38), so it has to be refused as a value, not
  // as a number that cannot be read.
  const Case cases[] = {
      {"ModuleRegistry.json", R"({"type": "ModuleRegistry", "modules": []})",
       {"ModuleRegistry.json: field \"modules\"", "StartupConfigurator"}},
      {"ModuleRegistry.json",
       R"({"type": "ModuleRegistry", "modules": ["modules/StartupConfigurator", "modules/EventBusConfigModule",
           "modules/SplashScreenConfigModule", "modules/GameConfig", "modules/GridSettings", "upgrades/UpgradeSettings",
           "doors/DoorSettings", "modules/LevelServiceLocator", "modules/ProgressionManager", "modules/PrefabLevelDatabase"]})",
       {"ModuleRegistry.json: field \"modules\"", "level loader"}},
      {"plinko/PlinkoBoard.json", R"({"type": "PlinkoBoardLayout", "pegRows": )", {"plinko/PlinkoBoard.json"}},
      {"doors/MoneyDoor.json", R"({"type": "MoneyDoorData", "multiplier": 1, "additionToGates": 1e9})",
       {"doors/MoneyDoor.json", "additionToGates"}},
      {"modules/levels/Level_01.json",
       R"({"type": "LevelLayout", "base": {"template": "LevelBase"},
           "props": [{"template": "Door", "tuning": {"doorData": "doors/MoneyDoor", "initialValue": -1000000}}]})",
       {"modules/levels/Level_01.json", "initialValue"}},
      {"modules/levels/Level_01.json",
       R"({"type": "LevelLayout", "base": {"template": "LevelBase", "tuning": {"startMoney": 3e38}}})",
       {"modules/levels/Level_01.json", "startMoney"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text);
    // Made anew in each turn of the loop, so a case never sees the content or the save of the one
    // before.
    TempFolder data, assets;
    Tests::CopyContent(assets.Path());
    std::ofstream(assets.Path() / c.file) << c.text;
    const auto run = RunProgram("--headless --levels 1 --data-dir '" + data.Path().string() + "' --assets-dir '" +
                                assets.Path().string() + "'");
    EXPECT_EQ(run.exitCode, ExitErrorsLogged) << run.output;
    // Counted rather than just searched for, so that a failure reported a second time further up
    // is noticed too.
    EXPECT_EQ(CountOf(run.output, "the game could not start"), 1u) << run.output;
    for (const std::string& part : c.said) EXPECT_THAT(run.output, HasSubstr(part));
    // A run that gets as far as its save leaves prefs.sqlite behind, so the file's absence shows
    // that the content was refused earlier.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "prefs.sqlite")) << "the save was opened";
  }
}

// Options out of range are told in words, and paths are checked before the run without making
// any folder; every refusal exits with the command line's own code.
TEST(ProgramTest, BadOptionsAreRefusedInWordsBeforeAnythingRuns) {
  TempFolder scratch;
  // This folder is never created. It serves as the parent or the target of the paths below, and
  // its absence is checked again after each case.
  const std::string missing = (scratch.Path() / "missing").string();
  struct Case {
    std::string arguments;
    std::string said;
  };
  // The limits are tested just outside the range. RangeProblem takes 64-bit values, so a seed is
  // judged before it becomes a uint32_t, where 4294967296 would turn into 0 and -1 into
  // 4294967295, both valid. "many" is no number and cannot reach that check, so only the option's
  // name is expected.
  const Case cases[] = {
      {"--headless --levels 0", "--levels must be at least 1"},
      {"--headless --levels -2", "--levels must be at least 1"},
      {"--headless --levels 100001", "--levels must be at most 100000"},
      {"--headless --frames 0", "--frames must be at least 1"},
      {"--headless --seed -1", "--seed must be at least 0"},
      {"--headless --seed 4294967296", "--seed must be at most 4294967295"},
      {"--headless --levels many", "--levels"},
      {"--no-such-option", "--no-such-option"},
      {"--headless --screenshot '" + missing + "/shot.png'", "the folder " + missing + " does not exist"},
      {"--headless --screenshot '" + scratch.Path().string() + "'", "is a folder"},
      {"--headless --data-dir '" + missing + "/data'", "the folder " + missing + " does not exist"},
      {"--headless --assets-dir '" + missing + "'", "the folder " + missing + " does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto run = RunProgram(c.arguments);
    EXPECT_EQ(run.exitCode, ExitBadCommandLine) << run.output;
    EXPECT_THAT(run.output, HasSubstr(c.said));
    // This text opens the output of a headless run, so finding it would mean that the refusal came
    // too late.
    EXPECT_THAT(run.output, Not(HasSubstr("plinkoroll: headless"))) << "the run started";
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a folder was made";
  }
}

TEST(ProgramTest, HelpListsTheExitCodes) {
  const auto run = RunProgram("--help");
  EXPECT_EQ(run.exitCode, ExitOk);
  // The list is kept by hand: a new exit code has to be added here as well as to ExitCodesHelp.
  for (int code : {ExitOk, ExitErrorsLogged, ExitNoWindow, ExitUnfinished, ExitReplayMismatch, ExitBadReplay,
                   ExitSaveUnusable, ExitBadCommandLine}) {
    // The spaces on both sides match the layout of ExitCodesHelp and keep a digit elsewhere in the
    // help from passing as an exit code.
    EXPECT_THAT(run.output, HasSubstr("  " + std::to_string(code) + "  ")) << "exit code " << code;
  }
}

// Returns how many different colours the image holds, and its size through the pointers. An image
// that cannot be read gives 0, which fails the callers' minimum, so they need no check of their
// own.
size_t DistinctColours(const std::filesystem::path& png, int* width, int* height) {
  int channels = 0;
  // The last argument asks for three bytes per pixel whatever the file holds, which the indexing
  // below relies on; channels receives the file's own count and is not used.
  unsigned char* pixels = stbi_load(png.string().c_str(), width, height, &channels, 3);
  if (!pixels) return 0;
  std::set<uint32_t> seen;
  for (int i = 0; i < *width * *height; ++i) {
    // Packs a pixel into one number with red in the lowest byte: (1, 2, 3) becomes 1 + 512 +
    // 196608 = 197121. Different colours therefore never share a number.
    seen.insert(pixels[3 * i] | pixels[3 * i + 1] << 8 | pixels[3 * i + 2] << 16);
  }
  stbi_image_free(pixels);
  return seen.size();
}

TEST(ProgramTest, WindowedRunSavesAPortraitScreenshotOfTheFrame) {
  TempFolder data;
  const auto png = data.Path() / "frame.png";
  const auto run = RunProgram("--frames 40 --autoplay --data-dir '" + data.Path().string() + "' --screenshot '" +
                                  png.string() + "'",
                              Tests::OffscreenWindow);
  // Has to come before the exit code is asserted, or a machine without a GL context would fail the
  // test instead of skipping it.
  if (run.exitCode == ExitNoWindow) GTEST_SKIP() << "no GL context here: " << run.output;
  ASSERT_EQ(run.exitCode, ExitOk) << run.output;
  EXPECT_THAT(run.output, HasSubstr("game work"));
  // Set to 0 so that the size checks have defined values to compare even if the image cannot be
  // loaded.
  int width = 0, height = 0;
  EXPECT_GE(DistinctColours(png, &width, &height), 8u) << "the splash: sky, the logo and its soft edges";
  EXPECT_EQ(width, 720);
  EXPECT_EQ(height, 1280);
}

TEST(ProgramTest, HeadlessRunCanStillSaveItsLastFrame) {
  TempFolder data;
  const auto png = data.Path() / "last.png";
  // A headless run opens no window to play in, but drawing its last frame still needs a GL
  // context, hence the offscreen driver here and the skip below.
  const auto run = RunProgram("--headless --frames 30 --data-dir '" + data.Path().string() + "' --screenshot '" +
                                  png.string() + "'",
                              Tests::OffscreenWindow);
  if (run.exitCode == ExitNoWindow) GTEST_SKIP() << "no GL context here: " << run.output;
  ASSERT_EQ(run.exitCode, ExitOk) << run.output;
  int width = 0, height = 0;
  EXPECT_GE(DistinctColours(png, &width, &height), 8u);
}

}  // namespace
}  // namespace Zephlark::App

namespace Zephlark::App {
namespace {

// The autoplayer plays a headless run; without --data-dir it must not play into the player's
// own save (the next windowed run would open past level 1), so it gets a throwaway folder it names.
TEST(ProgramTest, HeadlessWithoutADataFolderLeavesThePlayersSaveAlone) {
  Tests::TempFolder home;
  // Both variables point into the test's folder, so the user data folder the program would fall
  // back on is share/plinkoroll in there, and a failing test cannot touch the real one.
  const std::string env = "HOME='" + home.Path().string() + "' XDG_DATA_HOME='" + (home.Path() / "share").string() + "'";
  const Tests::ProgramRun run = Tests::RunProgram("--headless --frames 120 --seed 1", env);
  ASSERT_EQ(run.exitCode, ExitOk) << run.output;
  EXPECT_FALSE(std::filesystem::exists(home.Path() / "share" / "plinkoroll")) << run.output;
  std::smatch folder;
  // The folder's name is known only from the output. The pattern takes it up to the next space, so
  // it expects a path without spaces.
  ASSERT_TRUE(std::regex_search(run.output, folder, std::regex("data folder (\\S+) \\(a throwaway one")))
      << run.output;
  const std::filesystem::path throwaway = folder[1].str();
  EXPECT_NE(throwaway.string().find("plinkoroll-autoplay-"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(throwaway / "prefs.sqlite")) << "the run's save went there";
  // The program leaves its throwaway folder in place when it ends, and TempFolder removes only the
  // folder it made itself, so this one is deleted by hand.
  std::filesystem::remove_all(throwaway);

  // With --data-dir the run plays where it is told, as before.
  const Tests::ProgramRun told =
      Tests::RunProgram("--headless --frames 60 --seed 1 --data-dir '" + (home.Path() / "mine").string() + "'", env);
  ASSERT_EQ(told.exitCode, ExitOk) << told.output;
  EXPECT_THAT(told.output, Not(HasSubstr("throwaway")));
  // The folder "mine" did not exist before; its parent did, so the run was allowed to create it.
  EXPECT_TRUE(std::filesystem::exists(home.Path() / "mine" / "prefs.sqlite"));
}

// A desktop window stands for a phone of its width; a touch screen keeps its own density.
TEST(SteeringDpiTest, ADesktopWindowIsMeasuredAsAPhoneOfItsWidth) {
  // width is in pixels, reported is the density the display claims (0 for none), touch tells a
  // touch screen from a desktop window, and dpi is the expected result.
  struct Case {
    int width;
    float reported;
    bool touch;
    float dpi;
  };
  // Without touch the reported density plays no part: 720 pixels give the same result for 96 and
  // for 0. Twice the width gives twice the density, so width divided by dpi stays PhoneWidthInches
  // for windows of any size.
  const Case cases[] = {
      {720, 96.0f, false, 720.0f / PhoneWidthInches},   // a desktop monitor's 96 is not the phone's
      {1440, 192.0f, false, 1440.0f / PhoneWidthInches},
      {720, 0.0f, false, 720.0f / PhoneWidthInches},
      {1080, 420.0f, true, 420.0f},                      // a real phone's screen
      {1080, 0.0f, true, 1080.0f / PhoneWidthInches},    // a touch screen that reports nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_FLOAT_EQ(SteeringDpi(c.width, c.reported, c.touch), c.dpi);
  }
}

}  // namespace
}  // namespace Zephlark::App
