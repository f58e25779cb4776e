/*
 * Collects named text values while a run plays and packs them into checkpoints, so that a
 * recording and its replay can be compared. AfterStep gathers samples between checkpoints;
 * LevelEnd and EndOfRun take those samples through Close, then add the result and the world's
 * state. FirstDifference compares by position, so the order in which values are pushed is part of
 * what is compared.
 */
#include "app/replay_digest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <variant>

#include <fmt/format.h>

#include "app/level_stats.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/events/interface_bus.h"
#include "game/grid/throwable_ball.h"
#include "game/plinko/plinko_ball.h"

namespace Zephlark::App {

// Nine significant digits are enough to tell any two different floats apart, so equal text means
// equal values. 0.1f comes out as 0.100000001.
std::string ExactFloat(float f) { return fmt::format("{:.9g}", f); }

namespace {

std::string ExactVec(const glm::vec3& v) { return ExactFloat(v.x) + " " + ExactFloat(v.y) + " " + ExactFloat(v.z); }

// Coordinates are kept as raw bits, not floats: the later sort then has a strict order even if a
// NaN turns up, and the hash sees the exact value, with 0.0 and -0.0 counted as different.
template <class Ball>
void CollectPositions(Engine::World& world, std::vector<std::array<uint32_t, 3>>& out) {
  for (const Ball* ball : world.FindObjectsOfType<Ball>()) {
    const glm::vec3 p = ball->transform().position();
    out.push_back({std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y), std::bit_cast<uint32_t>(p.z)});
  }
}

}  // namespace

void StateDigest::AfterStep() {
  const int64_t frame = _world.time().frameCount();
  if (frame % SampleFrames != 0) return;
  const std::string at = fmt::format("frame {} ", frame);
  if (const Engine::Transform* character = Orlimo::InterfaceBus<Engine::Transform>::Get()) {
    _samples.push_back({at + "character", ExactVec(character->position())});
  }
  // This test is reached only on frames that passed the first one, so balls are sampled on common
  // multiples of both intervals. Intervals of 10 and 15 would give a ball sample every 30 frames.
  if (frame % BallSampleFrames != 0) return;
  // Every ball of the track and of the board; sorted, so the order the world keeps them in does
  // not count, only where they are.
  std::vector<std::array<uint32_t, 3>> balls;
  CollectPositions<Game::ThrowableBall>(_world, balls);
  CollectPositions<Game::PlinkoBall>(_world, balls);
  // With no balls there is no sample at all, which also keeps the mean below from dividing by
  // zero.
  if (balls.empty()) return;
  std::sort(balls.begin(), balls.end());
  uint64_t hash = Fnv1a64({});
  glm::dvec3 sum{0.0};
  for (const auto& b : balls) {
    hash = Fnv1a64(std::string_view(reinterpret_cast<const char*>(b.data()), sizeof b), hash);
    // Adding up after the sort keeps the rounding the same for the same set of balls. The mean
    // gives a reader a rough place to look; the hash catches differences too small for its three
    // decimals.
    sum += glm::dvec3(std::bit_cast<float>(b[0]), std::bit_cast<float>(b[1]), std::bit_cast<float>(b[2]));
  }
  const glm::dvec3 mean = sum / static_cast<double>(balls.size());
  _samples.push_back(
      {at + "balls", fmt::format("{} around {:.3f} {:.3f} {:.3f} #{:016x}", balls.size(), mean.x, mean.y, mean.z, hash)});
}

// The generator's state shows an extra or missing random draw even when nothing else has changed
// yet.
void StateDigest::AddState(ReplayCheckpoint& c) {
  const Engine::RandomState random = _world.random().GetState();
  c.values.push_back({"random state", fmt::format("{:08x} {:08x} {:08x} {:08x}", random.s0, random.s1, random.s2, random.s3)});
  c.values.push_back({"character's stats and sacks", DescribeLevelStats()});
  for (const auto& [key, value] : _world.preferences().Entries()) {
    std::string text;
    if (const int* i = std::get_if<int>(&value)) {
      text = std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      text = ExactFloat(*f);
    } else {
      // The quotes keep a saved text apart from a number: the text 5 and the integer 5 would
      // otherwise read the same.
      text = "\"" + std::get<std::string>(value) + "\"";
    }
    c.values.push_back({"save " + key, std::move(text)});
  }
}

ReplayCheckpoint StateDigest::Close(int level, bool endOfRun) {
  ReplayCheckpoint c;
  c.level = level;
  c.frame = _world.time().frameCount();
  c.endOfRun = endOfRun;
  // Samples go in ahead of the closing values, so a comparison reports the earliest sampled frame
  // that went wrong rather than the final result it led to. The clear afterwards starts the next
  // checkpoint from an empty list, as a moved-from vector has no promised content.
  c.values = std::move(_samples);
  _samples.clear();
  c.values.push_back({"checkpoint", endOfRun ? "end of run" : "end of level"});
  c.values.push_back({"frame", std::to_string(c.frame)});
  return c;
}

ReplayCheckpoint StateDigest::LevelEnd(const LevelRecord& record) {
  ReplayCheckpoint c = Close(record.number, false);
  c.values.push_back({"level index", std::to_string(record.levelIndex)});
  c.values.push_back({"outcome", record.success ? "success" : "fail"});
  c.values.push_back({"score", std::to_string(record.score)});
  c.values.push_back({"money at the level's start", ExactFloat(record.moneyAtLoad)});
  c.values.push_back({"money", ExactFloat(record.moneyAtEnd)});
  AddState(c);
  return c;
}

// A null record means no level was loaded: the checkpoint then carries level 0 and has no index or
// outcome.
ReplayCheckpoint StateDigest::EndOfRun(const LevelRecord* current, float money) {
  ReplayCheckpoint c = Close(current ? current->number : 0, true);
  if (current) {
    c.values.push_back({"level index", std::to_string(current->levelIndex)});
    // Completion is tested before the start flag, so a finished level reports its result and not
    // "running".
    c.values.push_back({"outcome", current->completed ? (current->success ? "success" : "fail")
                                   : current->started ? "running"
                                                      : "not started"});
  }
  c.values.push_back({"money", ExactFloat(money)});
  AddState(c);
  return c;
}

std::string StateDigest::Describe(const ReplayCheckpoint& c) {
  return fmt::format("level {} ({}, frame {})", c.level, c.endOfRun ? "end of run" : "end of level", c.frame);
}

std::optional<std::string> StateDigest::FirstDifference(const ReplayCheckpoint& recorded, const ReplayCheckpoint& replayed) {
  const size_t n = std::min(recorded.values.size(), replayed.values.size());
  for (size_t i = 0; i < n; ++i) {
    const ReplayValue& a = recorded.values[i];
    const ReplayValue& b = replayed.values[i];
    // Names are compared before values, because a missing sample shifts all that follow, and
    // comparing the values of two different things would mislead.
    if (a.name != b.name) {
      return fmt::format("recorded {} = {}, the replay has {} = {} in its place", a.name, a.value, b.name, b.value);
    }
    if (a.value != b.value) return fmt::format("{}: recorded {}, replayed {}", a.name, a.value, b.value);
  }
  // The common part matched, so only a surplus is left, and at most one side has it. Two recorded
  // values against one replayed give n = 1, and the recorded value at index 1 is reported.
  if (recorded.values.size() > n) {
    const ReplayValue& a = recorded.values[n];
    return fmt::format("recorded {} = {}, the replay has no such value", a.name, a.value);
  }
  if (replayed.values.size() > n) {
    const ReplayValue& b = replayed.values[n];
    return fmt::format("the replay has {} = {}, the recording has no such value", b.name, b.value);
  }
  return std::nullopt;
}

}  // namespace Zephlark::App
