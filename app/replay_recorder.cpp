#include "app/replay_recorder.h"

#include <utility>

#include "app/game_session.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace Zephlark::App {

namespace {

// Reads the wrapped clock minus its first reading, so the world's start reads zero.
class StartAtZeroClock final : public Engine::Clock {
 public:
  explicit StartAtZeroClock(std::unique_ptr<Engine::Clock> clock) : _clock(std::move(clock)) {}
  Engine::Ticks Now() override {
    const Engine::Ticks now = _clock->Now();
    if (!_started) {
      _started = true;
      _start = now;
    }
    return now - _start;
  }

 private:
  std::unique_ptr<Engine::Clock> _clock;
  bool _started = false;
  Engine::Ticks _start{};
};

}  // namespace

ReplayRecorder::ReplayRecorder(std::filesystem::path file, ReplayHeader header)
    : _file(std::move(file)), _header(std::move(header)) {}

std::unique_ptr<Engine::Clock> ReplayRecorder::StartAtZero(std::unique_ptr<Engine::Clock> clock) {
  return std::make_unique<StartAtZeroClock>(std::move(clock));
}

void ReplayRecorder::OnStoreOpened(Engine::World& world) {
  _world = &world;
  _header.startSave = world.preferences().Entries();
  _header.frameTicks = world.ManualFrameTicks().value;
  _writer = std::make_unique<ReplayWriter>(_header);
  _digest = std::make_unique<StateDigest>(world);
  // The clock's reading when the world was made: zero for the manual clock and for StartAtZero.
  _lastReading = world.time().RealTicks();
}

void ReplayRecorder::Attach(GameSession& session) {
  _session = &session;
  Engine::World& world = session.world();
  // Only what reaches the queue between frames is the player's; anything queued inside a frame
  // comes from the game itself and happens again on replay.
  world.Service<Engine::Input>().SetTap([this](const Engine::QueuedInput& e) {
    if (!_inStep && _writer) _writer->AddInput(e);
  });
  LevelTracker& tracker = session.tracker();
  tracker.onLevelFinished = [this, shown = std::move(tracker.onLevelFinished)](const LevelRecord& record) {
    if (shown) shown(record);
    _writer->AddCheckpoint(_digest->LevelEnd(record));
    ++_checkpoints;
  };
}

void ReplayRecorder::BeforeStep() {
  const Engine::Screen& screen = _world->Service<Engine::Screen>();
  const glm::ivec2 size{screen.width(), screen.height()};
  if (_first || size != _screen || screen.reportedDpi() != _dpi) {
    _screen = size;
    _dpi = screen.reportedDpi();
    _writer->AddScreen(_screen, _dpi);
  }
  // The platform pauses and resumes between frames (the window losing its focus).
  const float scale = _world->time().timeScale();
  if (_first || scale != _timeScale) _writer->AddTimeScale(scale);
  _first = false;
  _inStep = true;
}

void ReplayRecorder::AfterStep() {
  _inStep = false;
  const Engine::Ticks reading = _world->time().RealTicks();
  _writer->AddFrame((reading - _lastReading).value);
  _lastReading = reading;
  _timeScale = _world->time().timeScale();
  _digest->AfterStep();
}

bool ReplayRecorder::Finish(std::string* error) {
  if (!_writer) {
    if (error) *error = "the run never started";
    return false;
  }
  if (_session) {
    _world->Service<Engine::Input>().SetTap(nullptr);
    const auto& levels = _session->tracker().levels();
    _writer->AddCheckpoint(_digest->EndOfRun(levels.empty() ? nullptr : &levels.back(), _session->tracker().Money()));
    ++_checkpoints;
  }
  return WriteReplayFile(_file, _writer->Finish(), error);
}

}  // namespace Zephlark::App
