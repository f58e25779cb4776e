#pragma once
// Plays a recording back (--replay): restores its start save, runs the world on the recording's
// clock, queues the recorded input before the frame it came before, and checks the game's state
// at every recorded checkpoint. The first difference ends the replay.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/replay_digest.h"
#include "app/replay_file.h"
#include "engine/core/time.h"

namespace Engine {
class World;
}

namespace Zephlark::App {

class GameSession;

class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay);

  const Replay& replay() const { return _replay; }
  // The clock the session must run on: it advances by the recorded steps only.
  std::unique_ptr<Engine::Clock> MakeClock();
  // The save is open: its values become the recording's start save, nothing else kept.
  void OnStoreOpened(Engine::World& world);
  // After the session's boot: checks each level's end.
  void Attach(GameSession& session);

  // Every frame played, or a difference found: nothing more to step.
  bool Done() const { return _difference.has_value() || _played >= _replay.frameCount; }
  // Around each World::Step.
  void BeforeStep();
  void AfterStep();
  // After the last step: checks the end of the run if every frame was played.
  void Finish();

  // The first difference, described for a person; nothing while the replay matches.
  const std::optional<std::string>& difference() const { return _difference; }
  int64_t framesPlayed() const { return _played; }
  size_t checkpointsMatched() const { return _matched; }

 private:
  class Clock;
  void Check(const ReplayCheckpoint& live);

  Replay _replay;
  Clock* _clock = nullptr;  // owned by the world
  GameSession* _session = nullptr;
  Engine::World* _world = nullptr;
  std::unique_ptr<StateDigest> _digest;
  size_t _item = 0;
  int64_t _runLeft = 0;
  int64_t _ticks = 0;
  int64_t _played = 0;
  size_t _matched = 0;
  std::optional<std::string> _difference;
};

}  // namespace Zephlark::App
