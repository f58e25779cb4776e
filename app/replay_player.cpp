/*
 * Feeds a recording into a live world and compares the state it reaches with the recorded
 * checkpoints. OnStoreOpened replaces the save and creates the digest, Attach listens for level
 * ends, BeforeStep applies recorded items up to the next frame and moves the clock, and AfterStep
 * counts the frame. The first mismatch is kept in _difference, which makes Done true and switches
 * off later checks.
 */
#include "app/replay_player.h"

#include <utility>

#include <fmt/format.h>

#include "app/game_session.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/prefs/preference_store.h"

namespace Zephlark::App {

class ReplayPlayer::Clock final : public Engine::Clock {
 public:
  // Readings within one frame are equal, because time moves only through Advance.
  Engine::Ticks Now() override { return _now; }
  void Advance(int64_t ticks) { _now.value += ticks; }

 private:
  Engine::Ticks _now{};
};

ReplayPlayer::ReplayPlayer(Replay replay) : _replay(std::move(replay)) {}

std::unique_ptr<Engine::Clock> ReplayPlayer::MakeClock() {
  auto clock = std::make_unique<Clock>();
  // The caller takes ownership, so this pointer is good only as long as that clock lives.
  _clock = clock.get();
  return clock;
}

void ReplayPlayer::OnStoreOpened(Engine::World& world) {
  _world = &world;
  _digest = std::make_unique<StateDigest>(world);
  Engine::PreferenceStore& store = world.preferences();
  Engine::PreferenceStore::Batch batch(store);
  store.DeleteAll();
  for (const auto& [key, value] : _replay.header.startSave) {
    if (const int* i = std::get_if<int>(&value)) {
      store.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      store.SetFloat(key, *f);
    } else {
      store.SetString(key, std::get<std::string>(value));
    }
  }
}

void ReplayPlayer::Attach(GameSession& session) {
  _session = &session;
  LevelTracker& tracker = session.tracker();
  // The earlier callback is moved into the new one and called first, so its listener still hears
  // every level end.
  tracker.onLevelFinished = [this, shown = std::move(tracker.onLevelFinished)](const LevelRecord& record) {
    if (shown) shown(record);
    if (!_difference) Check(_digest->LevelEnd(record));
  };
}

void ReplayPlayer::Check(const ReplayCheckpoint& live) {
  // Checkpoints come in the order they were taken; the n-th of the replay answers the n-th recorded.
  if (_matched >= _replay.checkpoints.size()) {
    _difference = fmt::format("at {}: the recording ended before it", StateDigest::Describe(live));
    return;
  }
  const ReplayCheckpoint& recorded = _replay.checkpoints[_matched];
  if (std::optional<std::string> why = StateDigest::FirstDifference(recorded, live)) {
    _difference = fmt::format("at {}: {}", StateDigest::Describe(recorded), *why);
    return;
  }
  // Also the index of the next expected checkpoint, so it moves on only after a match.
  ++_matched;
}

void ReplayPlayer::BeforeStep() {
  // What was recorded before the next frame, in its order; checkpoints are checked as they come.
  while (_runLeft == 0 && _item < _replay.items.size()) {
    const ReplayItem& item = _replay.items[_item++];
    switch (item.kind) {
      case ReplayItemKind::Frames:
        _runLeft = item.count;
        _ticks = item.ticks;
        break;
      case ReplayItemKind::Input: _world->Service<Engine::Input>().Queue(item.input); break;
      case ReplayItemKind::Screen: {
        Engine::Screen& screen = _world->Service<Engine::Screen>();
        screen.SetSize(item.screen.x, item.screen.y);
        screen.SetReportedDpi(item.value);
        break;
      }
      case ReplayItemKind::TimeScale: _world->time().SetTimeScale(item.value); break;
      case ReplayItemKind::Checkpoint: break;
    }
  }
  if (_runLeft == 0 || !_clock) return;
  --_runLeft;
  _clock->Advance(_ticks);
}

void ReplayPlayer::AfterStep() {
  ++_played;
  _digest->AfterStep();
}

void ReplayPlayer::Finish() {
  // A replay that stopped early never reached the recorded end state, so comparing the two would
  // report a false difference.
  if (_difference || _played < _replay.frameCount || !_session) return;
  const auto& levels = _session->tracker().levels();
  Check(_digest->EndOfRun(levels.empty() ? nullptr : &levels.back(), _session->tracker().Money()));
  // Catches a run with fewer level ends than recorded: with 1 matched of 2, the second is named.
  if (!_difference && _matched < _replay.checkpoints.size()) {
    _difference = fmt::format("at the run's end (frame {}): the recording still has {} to come", _played,
                              StateDigest::Describe(_replay.checkpoints[_matched]));
  }
}

}  // namespace Zephlark::App
