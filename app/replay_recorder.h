#pragma once
// Records a run as it is played (--record): the save it starts from, then frame by frame the input
// queued into the world (the window's pointers and keys, or the autoplayer's), the screen and time
// scale the platform set, the clock's step, and a checkpoint of the game's state at every level's
// end. The file is written when the run ends.

#include <filesystem>
#include <memory>
#include <string>

#include "app/replay_digest.h"
#include "app/replay_file.h"
#include "engine/core/time.h"

namespace Engine {
class World;
}

namespace Zephlark::App {

class GameSession;

class ReplayRecorder {
 public:
  // `header` without the start save and the frame length: the world gives those.
  ReplayRecorder(std::filesystem::path file, ReplayHeader header);

  // A real clock read from zero at the world's start, as a replay's clock starts.
  static std::unique_ptr<Engine::Clock> StartAtZero(std::unique_ptr<Engine::Clock> clock);

  // The save is open and nothing has read it yet: takes its values as the run's start.
  void OnStoreOpened(Engine::World& world);
  // After the session's boot: listens to the input queue and to the level ends.
  void Attach(GameSession& session);
  // Around each World::Step.
  void BeforeStep();
  void AfterStep();
  // The run is over: its last checkpoint, then the file. False with the reason when it cannot be written.
  bool Finish(std::string* error);

  const std::filesystem::path& file() const { return _file; }
  int64_t frames() const { return _writer ? _writer->frameCount() : 0; }
  size_t checkpoints() const { return _checkpoints; }

 private:
  std::filesystem::path _file;
  ReplayHeader _header;
  std::unique_ptr<ReplayWriter> _writer;
  std::unique_ptr<StateDigest> _digest;
  GameSession* _session = nullptr;
  Engine::World* _world = nullptr;
  bool _inStep = false;
  bool _first = true;
  glm::ivec2 _screen{0};
  float _dpi = 0.0f;
  float _timeScale = 1.0f;
  Engine::Ticks _lastReading{};
  size_t _checkpoints = 0;
};

}  // namespace Zephlark::App
