/*
 * Turns the record and replay options into a recorder, a player or neither, and passes the front
 * end's fixed calls on to whichever exists. Prepare comes first: it creates that object and, for a
 * replay, rewrites _options, so the session has to be built from options() afterwards. BeforeBoot
 * and AfterBoot connect the object to the session, BeforeStep and AfterStep bracket each world
 * step, and Finish reports the outcome and may replace the exit code. With neither option given,
 * the step calls do nothing and Finish returns the code unchanged.
 */
#include "app/replay_hooks.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "app/game_session.h"
#include "app/replay_content.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "devtools/cheats/application_version.h"

namespace Zephlark::App {

namespace {

std::string Hex(uint64_t v) { return fmt::format("{:016x}", v); }

const char* Version() { return Game::Cheats::ApplicationVersion::BuildVersion(); }

}  // namespace

ReplayHooks::ReplayHooks(const AppOptions& options) : _options(options) {}

ReplayHooks::~ReplayHooks() {
  // Empty unless Prepare made the folder itself, so a folder named by --data-dir is not deleted
  // here.
  if (_throwaway.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(_throwaway, ec);
}

bool ReplayHooks::Prepare(std::string* error) {
  if (_options.record.empty() && _options.replay.empty()) return true;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const std::filesystem::path assets = GameSession::AssetsFolder(_options);
  std::string why;
  // Both modes need the digest: a recording stores it in its header, a replay compares it with the
  // stored one.
  const std::optional<uint64_t> content = ContentDigest(assets, &why);
  if (!content) return fail(why);

  if (!_options.record.empty()) {
    ReplayHeader header;
    header.gameVersion = Version();
    header.contentDigest = *content;
    header.seed = _options.seed;
    // A headless run counts as autoplayed even when autoplay was not asked for.
    header.autoplay = _options.autoplay || _options.headless;
    header.headless = _options.headless;
    // Found out now rather than after the whole run: the file can be written beside.
    std::filesystem::path probe = _options.record;
    // The suffix goes after the whole name, so run.plkr is probed as run.plkr.part and an existing
    // run.plkr is left alone.
    probe += ".part";
    if (!std::ofstream(probe)) return fail("cannot record the run: cannot write " + probe.string());
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    _recorder = std::make_unique<ReplayRecorder>(_options.record, std::move(header));
    return true;
  }

  const std::string name = _options.replay;
  std::optional<Replay> replay = ReadReplayFile(name, &why);
  if (!replay) return fail(fmt::format("cannot replay {}: {}", name, why));
  const ReplayHeader& header = replay->header;
  // Checked before the digest, so a recording that differs in both is refused for its version.
  if (header.gameVersion != Version()) {
    return fail(fmt::format("cannot replay {}: it was recorded by plinkoroll {}, and this is plinkoroll {}", name,
                            header.gameVersion, Version()));
  }
  if (header.contentDigest != *content) {
    return fail(fmt::format(
        "cannot replay {}: it was recorded with other content (digest {}; the content in {} has {}); "
        "replay it with the content it was made with (--assets-dir), or record it again",
        name, Hex(header.contentDigest), assets.string(), Hex(*content)));
  }
  _options.seed = header.seed;
  _options.seedGiven = true;
  if (_options.dataDir.empty()) {
    // Never the player's own save: a folder of its own, gone when the replay ends.
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkoroll-replay-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so on success pattern holds the real folder
    // name.
    if (!mkdtemp(pattern.data())) return fail("cannot make a folder for the replay's data in " + pattern);
    _throwaway = pattern;
    _options.dataDir = pattern;
  }
  // The reference header points into replay, so it must not be read after this move.
  _player = std::make_unique<ReplayPlayer>(std::move(*replay));
  return true;
}

std::string ReplayHooks::Banner() const {
  if (!_player) return {};
  const Replay& r = _player->replay();
  return fmt::format("replaying {}: {} frames, {} checkpoints, seed {}, played {}{}", _options.replay, r.frameCount,
                     r.checkpoints.size(), r.header.seed, r.header.autoplay ? "by the autoplayer" : "by hand",
                     r.header.headless ? ", headless" : " in the window");
}

std::unique_ptr<Engine::Clock> ReplayHooks::SessionClock(std::unique_ptr<Engine::Clock> clock) {
  // The clock passed in is dropped: a replay's time may come only from the recorded ticks.
  if (_player) return _player->MakeClock();
  if (_recorder && clock) return ReplayRecorder::StartAtZero(std::move(clock));
  return clock;
}

std::optional<glm::ivec2> ReplayHooks::RecordedScreen() const {
  if (!_player) return std::nullopt;
  for (const ReplayItem& item : _player->replay().items) {
    // Only a screen before the first frame is the starting one. Screen 720x1280, Frames, Screen
    // 1080x1920 gives 720x1280; Frames first gives nothing.
    if (item.kind == ReplayItemKind::Screen) return item.screen;
    if (item.kind == ReplayItemKind::Frames) break;
  }
  return std::nullopt;
}

void ReplayHooks::BeforeBoot(GameSession& session) {
  // The callback captures this, so the hooks must still exist when the store opens.
  if (_recorder) session.onStoreOpened = [this](Engine::World& world) { _recorder->OnStoreOpened(world); };
  if (_player) session.onStoreOpened = [this](Engine::World& world) { _player->OnStoreOpened(world); };
}

void ReplayHooks::AfterBoot(GameSession& session) {
  if (_recorder) _recorder->Attach(session);
  if (_player) _player->Attach(session);
}

void ReplayHooks::BeforeStep() {
  if (_recorder) _recorder->BeforeStep();
  if (_player) _player->BeforeStep();
}

void ReplayHooks::AfterStep() {
  if (_recorder) _recorder->AfterStep();
  if (_player) _player->AfterStep();
}

bool ReplayHooks::ReplayDone() const { return _player && _player->Done(); }

int ReplayHooks::Finish(int code, std::FILE* out) {
  if (_recorder) {
    std::string error;
    if (!_recorder->Finish(&error)) {
      fmt::print(stderr, "plinkoroll: the recording was not saved: {}\n", error);
      // An earlier failure code is kept; only ExitOk turns into ExitErrorsLogged.
      return code == ExitOk ? ExitErrorsLogged : code;
    }
    fmt::print(out, "plinkoroll: recorded {} frames and {} checkpoints in {}\n", _recorder->frames(),
               _recorder->checkpoints(), _recorder->file().string());
    return code;
  }
  if (!_player) return code;
  // Has to come before difference() is read, since the end-of-run check made here can be the one
  // that fails.
  _player->Finish();
  const Replay& replay = _player->replay();
  if (const auto& why = _player->difference()) {
    fmt::print(stderr, "plinkoroll: the replay differs from the recording {} {}\n", _options.replay, *why);
    return ExitReplayMismatch;
  }
  // Stopping early is no mismatch: 300 of 700 frames without a difference still returns code.
  if (_player->framesPlayed() < replay.frameCount) {
    fmt::print(out, "plinkoroll: replay stopped after {} of {} frames; the {} checkpoints on the way matched\n",
               _player->framesPlayed(), replay.frameCount, _player->checkpointsMatched());
  } else {
    fmt::print(out, "plinkoroll: the replay matches the recording: {} frames, {} checkpoints\n",
               _player->framesPlayed(), _player->checkpointsMatched());
  }
  return code;
}

}  // namespace Zephlark::App
