#pragma once
// What a replay checks a run against: at the end of every level, the game's state (the outcome,
// the money, the character's stats and the sacks, the shared generator, the whole save), and on
// the way the character's position every SampleFrames frames and the balls' every
// BallSampleFrames (finding every ball walks the whole world). Values are kept as text with every
// digit a float needs, so equal text means equal bits.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/level_tracker.h"
#include "app/replay_file.h"

namespace Engine {
class World;
}

namespace Zephlark::App {

class StateDigest {
 public:
  // Samples fall on the frames that are multiples of these: the same frames in every replay.
  static constexpr int64_t SampleFrames = 60;
  static constexpr int64_t BallSampleFrames = 240;

  explicit StateDigest(Engine::World& world) : _world(world) {}

  // After each frame: the samples that fall on it.
  void AfterStep();
  // A level has ended: its checkpoint, with the samples taken since the last one.
  ReplayCheckpoint LevelEnd(const LevelRecord& record);
  // The run stops: the samples since the last checkpoint and the state now; `current` is the level
  // under way (null when none was loaded).
  ReplayCheckpoint EndOfRun(const LevelRecord* current, float money);

  // The first value in which `replayed` differs from `recorded`, described for a person
  // ("frame 1380 character: recorded 0.5 0.5 88.1, replayed 0.52 0.5 88.1"); nothing when equal.
  static std::optional<std::string> FirstDifference(const ReplayCheckpoint& recorded, const ReplayCheckpoint& replayed);
  // "level 2 (end of level, frame 2911)".
  static std::string Describe(const ReplayCheckpoint& checkpoint);

 private:
  ReplayCheckpoint Close(int level, bool endOfRun);
  void AddState(ReplayCheckpoint& c);

  Engine::World& _world;
  std::vector<ReplayValue> _samples;
};

// Every digit a float needs to read back as the same float.
std::string ExactFloat(float f);

}  // namespace Zephlark::App
