// Recording and replaying runs with the real program: a replay of an untouched recording
// matches; a recording that no longer fits the game (another finger, seed, start save or state)
// is caught at the first value that differs; refused files never start the game; a replay never
// touches the player's own save.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "app/app_options.h"
#include "app/app_test_support.h"
#include "app/autoplayer.h"
#include "app/game_session.h"
#include "app/replay_file.h"
#include "app/replay_hooks.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/core/log.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace Zephlark::App {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using Tests::RunProgram;
using Tests::TempFolder;

// The quotes keep a path with spaces together as one argument; the path must not contain a single
// quote itself.
std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The recording's bytes again, after a change to what it holds.
std::string Encode(const Replay& r) {
  // The frame count in r is not passed on: the frames added below decide how long the new
  // recording is.
  ReplayWriter w(r.header);
  for (const ReplayItem& item : r.items) {
    switch (item.kind) {
      case ReplayItemKind::Frames:
        // The writer takes one frame at a time, so a run of 3 frames becomes three calls with the
        // same ticks.
        for (int64_t i = 0; i < item.count; ++i) w.AddFrame(item.ticks);
        break;
      case ReplayItemKind::Input: w.AddInput(item.input); break;
      case ReplayItemKind::Screen: w.AddScreen(item.screen, item.value); break;
      case ReplayItemKind::TimeScale: w.AddTimeScale(item.value); break;
      // The item holds only an index; the values are in r.checkpoints, so a change made there
      // reaches the file.
      case ReplayItemKind::Checkpoint: w.AddCheckpoint(r.checkpoints[item.checkpoint]); break;
    }
  }
  return w.Finish();
}

// One short autoplayed run, recorded once for every case.
class ReplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                       ("plinkoroll-ReplayTest-" + std::to_string(getpid())));
    std::filesystem::create_directories(*folder);
    // The new data folder gives the empty start save that the first test expects. No level ends
    // within these 700 frames, so the one checkpoint is the end-of-run one that the recorder adds
    // when it finishes.
    const auto run = RunProgram("--headless --frames 700 --seed 5 --record " + Quoted(File()) + " --data-dir " +
                                Quoted((*folder) / "data"));
    ASSERT_EQ(run.exitCode, ExitOk) << run.output;
    ASSERT_THAT(run.output, HasSubstr("recorded 700 frames and 1 checkpoints"));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(*folder, ec);
    delete folder;
    folder = nullptr;
  }
  static std::filesystem::path File() { return (*folder) / "run.plkr"; }
  // Reads the file again on each call, so a test may change its copy without affecting the others.
  // ASSERT cannot be used in a function that returns a value, so a failed read marks the test as
  // failed and gives an empty Replay.
  static Replay Recorded() {
    std::string error;
    std::optional<Replay> r = ReadReplayFile(File(), &error);
    EXPECT_TRUE(r) << error;
    return r ? *r : Replay{};
  }
  // Writes `replay` beside the recording and replays it.
  static Tests::ProgramRun ReplayOf(const Replay& replay, const std::string& more = "") {
    // Each call overwrites the same file; the name also appears in the message the mismatch test
    // looks for.
    const auto file = (*folder) / "changed.plkr";
    std::string error;
    EXPECT_TRUE(WriteReplayFile(file, Encode(replay), &error)) << error;
    return RunProgram("--headless --replay " + Quoted(file) + more);
  }
  static inline std::filesystem::path* folder = nullptr;
};

TEST_F(ReplayTest, AnUntouchedRecordingReplaysAndMatches) {
  const Replay r = Recorded();
  EXPECT_EQ(r.frameCount, 700);
  EXPECT_EQ(r.header.seed, 5u);
  // The run was started with --headless alone; ReplayHooks sets the autoplay flag for it as well.
  EXPECT_TRUE(r.header.autoplay && r.header.headless);
  EXPECT_TRUE(r.header.startSave.empty()) << "recorded from a fresh data folder";
  ASSERT_EQ(r.checkpoints.size(), 1u);
  // The end of the run holds the character's way there and the game's state.
  std::set<std::string> names;
  // Only the presence of some names is checked, so a checkpoint may hold further values without
  // failing this test.
  for (const ReplayValue& v : r.checkpoints[0].values) names.insert(v.name);
  for (const char* name : {"frame 600 character", "frame 480 balls", "random state", "money", "character's stats and sacks"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
  int pointerEvents = 0;
  for (const ReplayItem& item : r.items) pointerEvents += item.kind == ReplayItemKind::Input ? 1 : 0;
  EXPECT_GT(pointerEvents, 100) << "the autoplayer's finger is recorded";

  const auto run = RunProgram("--headless --replay " + Quoted(File()));
  EXPECT_EQ(run.exitCode, ExitOk) << run.output;
  // The exit code alone is not enough, since a replay that stops early without a difference also
  // returns ExitOk. This text is printed only when every recorded frame was played.
  EXPECT_THAT(run.output, HasSubstr("the replay matches the recording: 700 frames, 1 checkpoints"));
  EXPECT_THAT(run.output, HasSubstr("seed 5"));
  EXPECT_THAT(run.output, HasSubstr("0 taps")) << "the autoplayer stays idle; the recording plays";
}

TEST_F(ReplayTest, AChangedRunIsCaughtAtTheFirstValueThatDiffers) {
  struct Case {
    std::string name;
    std::function<void(Replay&)> change;
    std::string said;  // a part of what the replay reports
  };
  const std::vector<Case> cases = {
      {"the finger steers elsewhere",
       [](Replay& r) {
         for (ReplayItem& item : r.items) {
           // Only moves are shifted, for example from x 360 to 440; presses and releases stay
           // where they were.
           if (item.kind == ReplayItemKind::Input && item.input.kind == Engine::QueuedInputKind::PointerMove) {
             item.input.position.x += 80.0f;
           }
         }
       },
       R"(frame [0-9]+ character: recorded [-0-9.e]+ [-0-9.e]+ [-0-9.e]+, replayed)"},
      {"another seed", [](Replay& r) { r.header.seed = 6; }, "differs from the recording"},
      {"another start save",
       [](Replay& r) { r.header.startSave.emplace_back("gold_saved", Engine::PreferenceValue(5000.0f)); },
       R"(money: recorded 0, replayed 5000)"},
      {"the recorded state is not the game's",
       [](Replay& r) {
         for (ReplayValue& v : r.checkpoints[0].values) {
           // The run itself is replayed unchanged and only the expected value is altered, so the
           // difference has to show up in the end-of-run checkpoint.
           if (v.name == "random state") v.value = "00000001 00000002 00000003 00000004";
         }
       },
       R"(at level 1 .end of run, frame 700.: random state: recorded 00000001 00000002 00000003 00000004, replayed [0-9a-f ]+)"},
      {"the last frames are missing",
       [](Replay& r) {
         // Everything after frame 690 but the checkpoint.
         int64_t frames = 0;
         std::vector<ReplayItem> kept;
         for (const ReplayItem& item : r.items) {
           // Tested before the item's own count is added, so a Frames item is kept or dropped
           // whole. The expected 690 therefore needs a run to end exactly there: one that begins
           // after 689 frames and lasts 3 would be kept and end at 692.
           if (item.kind == ReplayItemKind::Checkpoint || frames < 690) kept.push_back(item);
           if (item.kind == ReplayItemKind::Frames) frames += item.count;
         }
         // Shows that the loop saw the whole recording. A failure here leaves only the lambda, not
         // the test, and r.items then stays as it was.
         ASSERT_EQ(frames, 700);
         // r.frameCount still says 700, but Encode writes only the kept frames. The replay takes
         // 690 as the full length and so reaches the end-of-run check instead of counting as
         // stopped early.
         r.items = kept;
       },
       R"(frame: recorded 700, replayed 690)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case, so the changes do not pile up.
    Replay r = Recorded();
    c.change(r);
    const auto run = ReplayOf(r);
    EXPECT_EQ(run.exitCode, ExitReplayMismatch) << run.output;
    // The only recorded checkpoint lies in level 1, so every case is reported there, whatever
    // value differs first.
    EXPECT_THAT(run.output, ContainsRegex("the replay differs from the recording .*changed.plkr at level 1"));
    EXPECT_THAT(run.output, ContainsRegex(c.said)) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("replay matches")));
  }
}

TEST_F(ReplayTest, AReplayNeverTouchesThePlayersOwnSave) {
  // Without --data-dir: a folder of its own, gone afterwards; the player's data folder is not made.
  TempFolder home;
  // Both variables point into an empty folder, so a save written to the default place would land
  // where the checks below can see it and not in the real user's home.
  const auto run = RunProgram("--headless --replay " + Quoted(File()),
                              "HOME=" + Quoted(home.Path()) + " XDG_DATA_HOME=" + Quoted(home.Path() / "xdg"));
  ASSERT_EQ(run.exitCode, ExitOk) << run.output;
  std::smatch used;
  // The name has to come from the output because mkdtemp chooses its ending. The match stops at
  // the first space.
  ASSERT_TRUE(std::regex_search(run.output, used, std::regex("data folder (\\S+)"))) << run.output;
  EXPECT_THAT(used[1].str(), HasSubstr("plinkoroll-replay-"));
  EXPECT_FALSE(std::filesystem::exists(used[1].str())) << "removed after the replay";
  // Covers both default places: the one named by XDG_DATA_HOME and the .local folder used under
  // HOME without it.
  EXPECT_FALSE(std::filesystem::exists(home.Path() / "xdg" / "plinkoroll"));
  EXPECT_FALSE(std::filesystem::exists(home.Path() / ".local"));

  // With --data-dir: the recording's start save replaces what the folder held.
  TempFolder data;
  {
    Engine::Log log;
    // Plants a value the recording does not have. Its start save is empty, so the replay has to
    // wipe this key.
    Engine::SqlitePreferenceStore::Open(data.Path() / "prefs.sqlite", log)->SetFloat("gold_saved", 999.0f);
  }
  const auto into = RunProgram("--headless --replay " + Quoted(File()) + " --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(into.exitCode, ExitOk) << into.output;
  Engine::Log log;
  auto store = Engine::SqlitePreferenceStore::Open(data.Path() / "prefs.sqlite", log);
  // -1 is the answer for a missing key, so the check passes whether the key is gone or the run has
  // saved its own amount; only a surviving 999 fails.
  EXPECT_NE(store->GetFloat("gold_saved", -1.0f), 999.0f);
}

TEST_F(ReplayTest, RefusedRecordingsSayWhyAndNeverStartTheGame) {
  TempFolder files, assets;
  const Replay good = Recorded();
  Replay otherVersion = good;
  // Frames and checkpoints are encoded as they were, so the file reads well and the version is the
  // only reason to refuse it.
  otherVersion.header.gameVersion = "9.9";
  std::string error;
  ASSERT_TRUE(WriteReplayFile(files.Path() / "version.plkr", Encode(otherVersion), &error)) << error;
  std::ofstream(files.Path() / "text.plkr") << "not a recording\n";
  std::ifstream in(File(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The first half keeps the start of the file intact, so it is still recognised as a recording
  // and is refused as truncated, unlike the text file.
  std::ofstream(files.Path() / "cut.plkr", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // The same content but one file changed by a byte.
  Tests::CopyContent(assets.Path());
  // A trailing space is still valid JSON, so the refusal comes from the digest and not from a
  // parse error.
  std::ofstream(assets.Path() / "ModuleRegistry.json", std::ios::app) << " ";

  struct Case {
    // Everything that follows --replay, so a case can add options of its own such as --assets-dir.
    std::string arguments;
    std::string said;
  };
  const std::vector<Case> cases = {
      {Quoted(files.Path() / "none.plkr"), "none.plkr: it cannot be opened"},
      {Quoted(files.Path() / "text.plkr"), "text.plkr: it is not a plinkoroll recording"},
      {Quoted(files.Path() / "cut.plkr"), "cut.plkr: it is truncated"},
      {Quoted(files.Path() / "version.plkr"), "it was recorded by plinkoroll 9.9, and this is plinkoroll "},
      {Quoted(File()) + " --assets-dir " + Quoted(assets.Path()), "it was recorded with other content"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto run = RunProgram("--headless --replay " + c.arguments);
    EXPECT_EQ(run.exitCode, ExitBadReplay) << run.output;
    EXPECT_THAT(run.output, HasSubstr("cannot replay "));
    EXPECT_THAT(run.output, HasSubstr(c.said));
    EXPECT_THAT(run.output, Not(HasSubstr("level 1"))) << "refused before the game starts";
  }
  // Prepare by itself would record and ignore the replay path, so the pair has to be refused
  // before it gets there.
  EXPECT_NE(RunProgram("--headless --record a --replay b").exitCode, ExitOk) << "one or the other";
  // The folder "no" does not exist and opening a file stream creates no folders, so the .part
  // probe in Prepare fails.
  const auto unwritable = RunProgram("--headless --levels 1 --record " + Quoted(files.Path() / "no" / "such.plkr"));
  EXPECT_EQ(unwritable.exitCode, ExitBadReplay) << unwritable.output;
  EXPECT_THAT(unwritable.output, HasSubstr("cannot record the run: cannot write"));
  EXPECT_THAT(unwritable.output, Not(HasSubstr("level 1"))) << "said before the run, not after it";
}

TEST(ReplayPlatformTest, APauseAndAScreenChangeBetweenFramesAreRecordedAndReplayed) {
  TempFolder folder;
  const auto file = folder.Path() / "platform.plkr";
  AppOptions options;
  options.headless = true;
  options.seed = 4;
  options.dataDir = (folder.Path() / "data").string();
  options.record = file.string();
  {
    // Runs inside the test and not through RunProgram, because the time scale and screen must be
    // changed between two frames. The block ends the session and hooks before the recording is
    // read back.
    ReplayHooks hooks(options);
    std::string error;
    ASSERT_TRUE(hooks.Prepare(&error)) << error;
    // Built from the hooks' options, as a front end does. While recording, SessionClock hands a
    // null clock back as null.
    GameSession session(hooks.options(), hooks.SessionClock(nullptr));
    // Without this call the recorder would have no writer when the first BeforeStep needs it.
    hooks.BeforeBoot(session);
    ASSERT_TRUE(session.Boot(&error)) << error;
    hooks.AfterBoot(session);
    Engine::World& world = session.world();
    Autoplayer player(world, options.seed);
    for (int frame = 1; frame <= 600; ++frame) {
      // What the window does between frames: losing the focus pauses; moving to another screen
      // changes the size and the density (and with it how far a drag of so many pixels steers).
      if (frame == 250) world.time().SetTimeScale(0.0f);
      if (frame == 330) world.time().SetTimeScale(1.0f);
      if (frame == 400) {
        world.Service<Engine::Screen>().SetSize(1080, 1920);
        world.Service<Engine::Screen>().SetReportedDpi(480.0f);
      }
      // The autoplayer taps to play and steers until then; a drag of so many pixels follows the
      // screen change, whatever the level asks of the autoplayer.
      Engine::Input& input = world.Service<Engine::Input>();
      if (frame < 380) player.Update();
      // The autoplayer last acts in frame 379; lifting its finger here keeps its gesture apart
      // from the scripted drag, which uses the same finger id.
      if (frame == 380) input.QueuePointerUp(Autoplayer::FingerId, {360.0f, 400.0f});
      if (frame == 420) input.QueuePointerDown(Autoplayer::FingerId, {360.0f, 400.0f});
      // Three pixels a frame: frame 421 gives x 363 and frame 460 gives 480, where the release in
      // frame 461 follows.
      if (frame > 420 && frame <= 460) input.QueuePointerMove(Autoplayer::FingerId, {360.0f + 3.0f * (frame - 420), 400.0f});
      if (frame == 461) input.QueuePointerUp(Autoplayer::FingerId, {480.0f, 400.0f});
      // Input must be queued before this call. The recorder ignores whatever arrives between
      // BeforeStep and AfterStep as the game's own.
      hooks.BeforeStep();
      world.Step();
      hooks.AfterStep();
    }
    // Takes the summary line that Finish prints, and disappears when closed. Finish also writes
    // the recording, so it has to come before the read below.
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    ASSERT_EQ(hooks.Finish(ExitOk, sink), ExitOk);
    std::fclose(sink);
  }
  std::string error;
  const std::optional<Replay> recorded = ReadReplayFile(file, &error);
  ASSERT_TRUE(recorded) << error;
  const auto matched = RunProgram("--headless --replay " + Quoted(file));
  EXPECT_EQ(matched.exitCode, ExitOk) << matched.output;

  // Without the platform's changes the run goes another way.
  for (ReplayItemKind left : {ReplayItemKind::TimeScale, ReplayItemKind::Screen}) {
    SCOPED_TRACE(left == ReplayItemKind::TimeScale ? "without the pause" : "without the screen change");
    Replay r = *recorded;
    bool first = true;  // the run's start state stays
    // Drops every later item of the kind. For TimeScale that removes the changes at frames 250 and
    // 330, for Screen the one at frame 400.
    std::erase_if(r.items, [&](const ReplayItem& item) {
      if (item.kind != left) return false;
      const bool keep = first;
      first = false;
      return !keep;
    });
    // Fails if the platform's change was never recorded; the replay below would otherwise run an
    // unchanged file.
    ASSERT_LT(r.items.size(), recorded->items.size());
    const auto changed = folder.Path() / "changed.plkr";
    ASSERT_TRUE(WriteReplayFile(changed, Encode(r), &error)) << error;
    const auto run = RunProgram("--headless --replay " + Quoted(changed));
    EXPECT_EQ(run.exitCode, ExitReplayMismatch) << run.output;
  }
}

TEST(ReplayWindowTest, AWindowedRecordingReplaysHeadless) {
  TempFolder folder;
  const auto file = folder.Path() / "window.plkr";
  // Short: frames drawn in software take long.
  const auto recorded = RunProgram("--frames 40 --autoplay --record " + Quoted(file) + " --data-dir " +
                                       Quoted(folder.Path() / "data"),
                                   Tests::OffscreenWindow);
  // Having no window depends on the machine, so the test is skipped rather than failed.
  if (recorded.exitCode == ExitNoWindow) GTEST_SKIP() << "no GL context here: " << recorded.output;
  ASSERT_EQ(recorded.exitCode, ExitOk) << recorded.output;
  // The recorded run drew its frames and this one does not, so a match shows that drawing leaves
  // the checked state alone.
  const auto replayed = RunProgram("--headless --replay " + Quoted(file));
  EXPECT_EQ(replayed.exitCode, ExitOk) << replayed.output;
  // These words come from the recording's header and not from the current run, which is headless.
  EXPECT_THAT(replayed.output, HasSubstr("played by the autoplayer in the window"));
  EXPECT_THAT(replayed.output, HasSubstr("the replay matches the recording: 40 frames"));
}

}  // namespace
}  // namespace Zephlark::App
