// Cost of advancing the world's tweens for one frame, and proof that a frame allocates nothing once
// the tweens exist: every allocation of the program is counted, and a benchmark whose timed frames
// allocated fails with an error.

#define PLINKOROLL_COUNT_ALLOCATIONS
#include "alloc_counter.h"

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Ticks;
using Engine::Transform;
using Engine::TweenManager;
using Engine::TweenOptions;
using Engine::World;

constexpr int kTweens = 2000;
const Ticks kFrame = Ticks::FromSeconds(1.0 / 60.0);

TweenOptions Endless() {
  TweenOptions o;
  o.loops = -1;
  o.loopType = LoopType::Yoyo;
  o.ease = Ease::InOutQuad;
  return o;
}

std::vector<Transform*> MakeObjects(World& world, int count) {
  std::vector<Transform*> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) {
    Transform& t = world.CreateGameObject("cube").transform();
    t.SetPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
    out.push_back(&t);
  }
  return out;
}

// Times `frames` with the allocation count around them; reports per tween and per frame.
template <class Frame>
void Run(benchmark::State& state, int tweens, Frame&& frame) {
  frame();  // the first update takes start values
  const size_t before = bench::g_alloc.allocations.load();
  for (auto _ : state) frame();
  const size_t allocations = bench::g_alloc.allocations.load() - before;
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations > 0) state.SkipWithError("a frame of running tweens allocated");
}

void BM_MoveTweensOneFrame(benchmark::State& state) {
  World world;
  auto objects = MakeObjects(world, kTweens);
  TweenManager& tweens = world.Service<TweenManager>();
  for (Transform* t : objects) tweens.Move(*t, t->position() + glm::vec3(0, 2, 0), 2.0f, Endless());
  Run(state, kTweens, [&] { tweens.Update(kFrame, kFrame); });
}
BENCHMARK(BM_MoveTweensOneFrame);

// The game's mix: moves, one-axis moves, scales, punches, rotations, jumps and value tweens.
void BM_MixedTweensOneFrame(benchmark::State& state) {
  World world;
  auto objects = MakeObjects(world, kTweens);
  TweenManager& tweens = world.Service<TweenManager>();
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = *objects[i];
    switch (i % 7) {
      case 0: tweens.Move(t, t.position() + glm::vec3(1, 0, 0), 1.3f, Endless()); break;
      case 1: tweens.MoveZ(t, t.position().z - 4, 0.5f, Endless()); break;
      case 2: tweens.Scale(t, 0.5f, 0.7f, Endless()); break;
      case 3: tweens.PunchScale(t, glm::vec3(0.2f), 0.3f, 7, 0.4f, Endless()); break;
      case 4: tweens.LocalRotate(t, glm::vec3(0, 180, 0), 1.1f, Engine::RotateMode::Fast, Endless()); break;
      case 5: tweens.LocalJump(t, t.localPosition(), 2.0f, 1, 1.3f, Endless()); break;
      default: {
        float* v = &values[i];
        tweens.Value([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.9f, Endless());
      }
    }
  }
  Run(state, kTweens, [&] { tweens.Update(kFrame, kFrame); });
}
BENCHMARK(BM_MixedTweensOneFrame);

// 200 sequences of ten moves each.
void BM_SequencesOneFrame(benchmark::State& state) {
  World world;
  auto objects = MakeObjects(world, kTweens / 10);
  TweenManager& tweens = world.Service<TweenManager>();
  TweenOptions loop;
  loop.loops = -1;
  for (Transform* t : objects) {
    Engine::Sequence s = tweens.CreateSequence(loop);
    for (int k = 0; k < 10; ++k) s.Append(tweens.MoveY(*t, static_cast<float>(k % 2), 0.2f));
  }
  Run(state, kTweens, [&] { tweens.Update(kFrame, kFrame); });
}
BENCHMARK(BM_SequencesOneFrame);

// A whole world frame (first-frame calls, physics steps, stages) with the tweens running.
void BM_WorldStepWithMoveTweens(benchmark::State& state) {
  World world;
  auto objects = MakeObjects(world, kTweens);
  TweenManager& tweens = world.Service<TweenManager>();
  for (Transform* t : objects) tweens.Move(*t, t->position() + glm::vec3(0, 2, 0), 2.0f, Endless());
  Run(state, kTweens, [&] { world.Step(); });
}
BENCHMARK(BM_WorldStepWithMoveTweens);

// Short punches made and finished all the time: once the storage has grown to the peak, making
// and reclaiming tweens allocates nothing either.
void BM_PunchChurn(benchmark::State& state) {
  World world;
  auto objects = MakeObjects(world, 100);
  TweenManager& tweens = world.Service<TweenManager>();
  size_t next = 0;
  auto frame = [&] {
    for (int i = 0; i < 20; ++i) tweens.PunchScale(*objects[next++ % objects.size()], glm::vec3(0.2f), 0.3f, 1, 1.0f);
    tweens.Update(kFrame, kFrame);
  };
  for (int i = 0; i < 60; ++i) frame();  // reach the steady number of live punches
  Run(state, 20 * 18, frame);
}
BENCHMARK(BM_PunchChurn);

// Short sequences (two moves and a callback) made among punches every frame, from the first frame
// on: their timelines come from the manager's free list of item buffers, so even the records
// that ran punches before and now run a sequence allocate nothing.
void BM_SequenceChurn(benchmark::State& state) {
  World world;
  auto objects = MakeObjects(world, 100);
  TweenManager& tweens = world.Service<TweenManager>();
  size_t next = 0;
  int calls = 0;
  auto frame = [&] {
    for (int i = 0; i < 4; ++i) tweens.PunchScale(*objects[next++ % objects.size()], glm::vec3(0.2f), 0.3f, 1, 1.0f);
    for (int i = 0; i < 2; ++i) {
      Transform& t = *objects[next++ % objects.size()];
      Engine::Sequence s = tweens.CreateSequence();
      s.Append(tweens.MoveY(t, 1.0f, 0.15f));
      s.Append(tweens.MoveY(t, 0.0f, 0.15f));
      s.AppendCallback([&calls] { ++calls; });
    }
    tweens.Update(kFrame, kFrame);
  };
  Run(state, 4 + 2 * 3, frame);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_SequenceChurn);

}  // namespace
