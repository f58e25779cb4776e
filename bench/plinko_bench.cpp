// The plinko board at its busiest: every ball of a strong run poured out of the glass at once,
// all of them in the air among the pegs. Per frame (one 0.02 s physics step each): the physics
// stage (Bullet and the contact moments it delivers: the pegs' feedback, catches with their money
// events, pop-ups and label) and the rest of the frame's game work (feedback punch routines, the
// manager's merge check, tweens), with the balls still in the air; feedback:0 turns the pegs'
// feedback off to show its share of the physics stage. peg_hits counts feedbacks played a frame.
// BM_SpillToMergeState plays whole spills, from the gate opening to the merge state.
//
//   build/release/bench/plinko_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/standins/feedback_player.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus_config_module.h"
#include "levels/i_level_loader.h"

#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_cylinders.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_slot.h"
#include "game/plinko/plinko_templates.h"
#include "game/plinko/spawner_animation.h"
#include "levels/level_service_locator.h"

namespace {

using namespace Engine;
using namespace Zephlark::Game;
using Clock = std::chrono::steady_clock;

// The level every slot of the board is open on.
class LateLevelLoader final : public Zephlark::Orlimo::ILevelLoader {
 public:
  Zephlark::Orlimo::LevelLoadMethodAfterCompletion LevelLoadMethodAfterCompletion() const override {
    return Zephlark::Orlimo::LevelLoadMethodAfterCompletion::Linear;
  }
  Zephlark::Orlimo::VirtualLevelIndexPersistence VirtualLevelIndexPersistence() const override {
    return Zephlark::Orlimo::VirtualLevelIndexPersistence::Volatile;
  }
  bool IsLoading() const override { return false; }
  bool IsInRandomLevelMode() const override { return false; }
  int VirtualCurrentLevelIndex() const override { return 20; }
  int CurrentLevelIndex() const override { return 20; }
  bool HasFirstLevelOfTheSessionLoaded() const override { return true; }
  void SmartLoad() override {}
  void LoadFirstLevel() override {}
  void ReloadCurrentLevel() override {}
  void LoadNextLevel() override {}
  void LoadLevelWithIndex(int, std::optional<bool>, bool) override {}
};

// A board of the default layout with a sack in every slot (levels 0 to 5) and `balls` board
// balls made by the manager and laid out in and above the open glass, ready to pour.
class BusyBoard {
 public:
  BusyBoard(int balls, bool ballsCollide, bool pegFeedback = true) {
    Zephlark::Orlimo::ResetStaticState();
    _eventBus.logEmit = false;
    _eventBus.Bootstrap();
    _locator.Bootstrap();
    _locator.RegisterActiveLoader(_loader);
    world = std::make_unique<World>();
    world->SetManualFrameTime(0.02f);  // one physics step a frame
    // Timing marks around the physics stage: the first stage callback runs before the physics
    // world's (made just after), the second after it.
    world->AddStageCallback(FrameStage::Physics, [this] { _physicsStart = Clock::now(); });
    world->Service<PhysicsWorld>();
    world->AddStageCallback(FrameStage::Physics, [this] { _physicsTime += Clock::now() - _physicsStart; });
    for (int i = 0; i < 6; ++i) world->preferences().SetInt(PlinkoSlot::KeyFor(i), i);
    PlinkoBoardTuning tuning;
    tuning.shape.ballsCollide = ballsCollide;
    GameObject& level = world->CreateGameObject("Level");
    level.transform().SetPosition({0.0f, 0.0f, 198.5f});
    board = BuildPlinkoBoard(*world, &level.transform(), tuning);
    if (!pegFeedback) {
      for (GameObject* peg : board.pegs) peg->GetComponent<PlinkoCylinders>()->SetEnabled(false);
    }
    world->Step();
    board.spawner->PlayNext();  // the gate slides away
    world->StepFrames(30);
    // Strong-run balls: the lattice's columns span the glass, its rows stack up above it.
    const glm::vec3 origin = board.spawner->transform().position();
    constexpr int Columns = 24;
    constexpr float Pitch = 0.22f;
    for (int i = 0; i < balls; ++i) {
      PlinkoBall* ball = board.manager->AddNewBall(1 + i % 6);
      const float x = (static_cast<float>(i % Columns) - (Columns - 1) * 0.5f) * Pitch + (i / Columns % 2) * 0.05f;
      ball->transform().SetPosition(origin + glm::vec3(x, -2.7f + static_cast<float>(i / Columns) * Pitch, 0.0f));
    }
  }
  ~BusyBoard() {
    world.reset();
    Zephlark::Orlimo::ResetStaticState();
  }

  // One frame; the physics stage's share of it is added to `physics`, the whole frame to `frame`.
  void Step(Clock::duration& physics, Clock::duration& frame) {
    _physicsTime = {};
    const auto start = Clock::now();
    world->Step();
    frame += Clock::now() - start;
    physics += _physicsTime;
  }
  int InAir() const { return board.manager->SpawnedBallCount() - board.manager->CaughtBallCount(); }
  int PegHits() const {
    int hits = 0;
    for (GameObject* peg : board.pegs) hits += peg->GetComponent<FeedbackPlayer>()->playCount();
    return hits;
  }

  std::unique_ptr<World> world;
  PlinkoBoardObjects board;

 private:
  Zephlark::Orlimo::EventBusConfigModule _eventBus;
  Zephlark::Orlimo::LevelServiceLocator _locator;
  LateLevelLoader _loader;
  Clock::time_point _physicsStart;
  Clock::duration _physicsTime{};
};

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Frames 0.2 s to 1.8 s after the balls are let go: the pour, before the first ball reaches the
// sacks. Each iteration is one such frame; a fresh board is built (untimed) when the window ends.
void BM_BoardBusiestFrame(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const bool collide = state.range(1) != 0;
  const bool feedback = state.range(2) != 0;
  constexpr int FirstFrame = 10, LastFrame = 90;
  std::unique_ptr<BusyBoard> board;
  int frame = LastFrame;
  Clock::duration physics{}, total{};
  double inAir = 0.0;
  int64_t frames = 0;
  int64_t pegHits = 0;
  for (auto _ : state) {
    if (frame >= LastFrame) {
      state.PauseTiming();
      board.reset();
      if (board) pegHits += board->PegHits();
      board = std::make_unique<BusyBoard>(balls, collide, feedback);
      for (frame = 0; frame < FirstFrame; ++frame) board->world->Step();
      state.ResumeTiming();
    }
    auto iteration = Clock::now();
    board->Step(physics, total);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - iteration).count());
    inAir += board->InAir();
    ++frames;
    ++frame;
  }
  state.counters["physics_us"] = Us(physics) / static_cast<double>(frames);
  state.counters["game_us"] = Us(total - physics) / static_cast<double>(frames);
  state.counters["in_air"] = inAir / static_cast<double>(frames);
  if (board) pegHits += board->PegHits();
  state.counters["peg_hits"] = static_cast<double>(pegHits) / static_cast<double>(frames);
}
BENCHMARK(BM_BoardBusiestFrame)
    ->ArgsProduct({{100, 300, 500}, {1, 0}, {1}})
    ->Args({500, 1, 0})  // the pegs' feedback off: what the peg hits cost inside the physics stage
    ->ArgNames({"balls", "collide", "feedback"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(400);

// One whole spill: from the gate opening until every ball is caught and the merge state began.
void BM_SpillToMergeState(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  Clock::duration physics{}, total{}, worst{};
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto board = std::make_unique<BusyBoard>(balls, true);
    board->board.manager->SpillBalls();
    state.ResumeTiming();
    while (!board->board.manager->IsMergeStarted() && frames < 100000) {
      Clock::duration before = total;
      board->Step(physics, total);
      worst = std::max(worst, total - before);
      ++frames;
    }
    state.PauseTiming();
    board.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["physics_us"] = Us(physics) / static_cast<double>(frames);
  state.counters["game_us"] = Us(total - physics) / static_cast<double>(frames);
  state.counters["worst_frame_us"] = Us(worst);
}
BENCHMARK(BM_SpillToMergeState)->Arg(500)->ArgName("balls")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
