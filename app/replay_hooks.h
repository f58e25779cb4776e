#pragma once
// The replay side of one run, for the front ends (headless and window): with --record it records
// the run, with --replay it plays a recording back, otherwise it does nothing. The front end calls
// it at fixed points: before and after the session's boot, around each World::Step, at the end.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/app_options.h"
#include "engine/core/time.h"

namespace Zephlark::App {

class GameSession;
class ReplayPlayer;
class ReplayRecorder;

class ReplayHooks {
 public:
  explicit ReplayHooks(const AppOptions& options);
  ~ReplayHooks();
  ReplayHooks(const ReplayHooks&) = delete;
  ReplayHooks& operator=(const ReplayHooks&) = delete;

  // Reads and checks the recording to replay (its format, the build's version, the content), or
  // readies the recording. False, with the reason, when the recording is refused (ExitBadReplay).
  bool Prepare(std::string* error);
  // What the session runs with: for a replay the recording's seed and a throwaway data folder
  // (unless --data-dir names one).
  const AppOptions& options() const { return _options; }
  bool Replaying() const { return _player != nullptr; }
  bool Recording() const { return _recorder != nullptr; }
  // What is being replayed: "replaying FILE: 5805 frames, 3 checkpoints, ...".
  std::string Banner() const;
  // The clock for the session: a replay's own; `clock` otherwise (read from zero when recording).
  std::unique_ptr<Engine::Clock> SessionClock(std::unique_ptr<Engine::Clock> clock);
  // The screen the recording started on (a window replay opens at that size).
  std::optional<glm::ivec2> RecordedScreen() const;

  void BeforeBoot(GameSession& session);
  void AfterBoot(GameSession& session);
  void BeforeStep();
  void AfterStep();
  // A replay has played every frame or found a difference.
  bool ReplayDone() const;

  // Ends the recording (writes the file) or the replay (says whether it matched). Returns `code`,
  // or ExitReplayMismatch / ExitErrorsLogged when the replay differs or the file cannot be written.
  int Finish(int code, std::FILE* out);

 private:
  AppOptions _options;
  std::unique_ptr<ReplayRecorder> _recorder;
  std::unique_ptr<ReplayPlayer> _player;
  std::filesystem::path _throwaway;  // the replay's data folder, removed at the end
};

}  // namespace Zephlark::App
