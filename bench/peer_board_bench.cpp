// The peer board: the same scene as the Godot 3 peer's plinko.gd (../shared/peers/godot), built
// with our engine, so the two can be timed side by side (bench/peer_board.sh runs both, pinned to
// one core). A vertical board in the XY plane: 15 rows of 10 pegs (odd rows shifted, x in
// [-1.9, 1.9], y in [1.5, 7.5]), two walls and a floor, and 300 balls of radius 0.07 in a jittered
// 20 x 15 lattice at y 8 to 10.6, locked to z = 0; 600 steps at 50 per second.
//
// The peer's pegs are cylinders along z; ours are spheres of the same radius on the plane, which
// meet a ball on the plane exactly where the cylinder would (the game's own pegs are spheres too).
// Friction 1, no bounce, linear damping 0.1 and angular 1 as the peer's defaults.
//
// Counters: step_mean_us (World::Step, Bullet and our sync and contact delivery; the peer's figure
// is its physics frame), step_p99_us, step_max_us, step_mean_first200_us, asleep and below_pegs
// at the end (what the peer prints too, to see both scenes behave alike).
//
//   taskset -c 0 build/release/bench/peer_board_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr int Steps = 600;
constexpr float BallRadius = 0.07f;
constexpr float PegRadius = 0.05f;

struct PeerBoard {
  World world;
  std::vector<Rigidbody*> balls;

  explicit PeerBoard(int ballCount) {
    world.SetManualFrameTime(0.02f);  // one physics step a frame, as the peer's 50 per second
    world.Service<PhysicsWorld>();
    World::BuildScope scope(world);
    for (int r = 0; r < 15; ++r) {
      for (int c = 0; c < 10; ++c) {
        const float x = -1.9f + 0.4f * static_cast<float>(c) + (r % 2 == 1 ? 0.2f : 0.0f);
        GameObject& peg = world.CreateGameObject("peg");
        peg.transform().SetPosition({x, 1.5f + static_cast<float>(r) * 6.0f / 14.0f, 0.0f});
        Solid(peg.AddComponent<SphereCollider>(PegRadius));
      }
    }
    Box({0.1f, 6.0f, 0.3f}, {-2.2f, 6.0f, 0.0f});  // walls: inner faces at x = +-2.1
    Box({0.1f, 6.0f, 0.3f}, {2.2f, 6.0f, 0.0f});
    Box({2.3f, 0.5f, 0.3f}, {0.0f, -0.5f, 0.0f});  // floor: top at y = 0
    uint32_t seed = 12345;
    auto jitter = [&seed] {  // the peer's lattice jitter, from our own generator
      seed ^= seed << 13;
      seed ^= seed >> 17;
      seed ^= seed << 5;
      return (static_cast<float>(seed % 10001) / 10000.0f - 0.5f) * 0.04f;
    };
    for (int i = 0; i < ballCount; ++i) {
      GameObject& ball = world.CreateGameObject("ball");
      ball.transform().SetPosition({-1.71f + 0.18f * static_cast<float>(i % 20) + jitter(),
                                    8.0f + 0.18f * static_cast<float>(i / 20) + jitter(), 0.0f});
      Solid(ball.AddComponent<SphereCollider>(BallRadius));
      Rigidbody& body = ball.AddComponent<Rigidbody>();
      body.constraints = RigidbodyConstraints::FreezePositionZ;
      body.drag = 0.1f;
      body.angularDrag = 1.0f;
      balls.push_back(&body);
    }
  }
  static void Solid(Collider& c) {
    c.SetFriction(1.0f);
    c.SetBounciness(0.0f);
  }
  void Box(const glm::vec3& extents, const glm::vec3& position) {
    GameObject& box = world.CreateGameObject("box");
    box.transform().SetPosition(position);
    Solid(box.AddComponent<BoxCollider>(extents * 2.0f));
  }
};

double Mean(const std::vector<double>& v, size_t n) {
  n = std::min(n, v.size());
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) sum += v[i];
  return n ? sum / static_cast<double>(n) : 0.0;
}

void BM_PeerBoard(benchmark::State& state) {
  const int ballCount = static_cast<int>(state.range(0));
  std::vector<double> steps, all;
  double asleep = 0.0, below = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    PeerBoard board(ballCount);
    board.world.Step();  // the build's created moments and the first step (the peer times none of its build)
    steps.clear();
    state.ResumeTiming();
    for (int i = 0; i < Steps; ++i) {
      const auto start = Clock::now();
      board.world.Step();
      steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.PauseTiming();
    for (Rigidbody* ball : board.balls) {
      asleep += ball->IsSleeping() ? 1.0 : 0.0;
      below += ball->transform().position().y < 1.5f ? 1.0 : 0.0;
    }
    all.insert(all.end(), steps.begin(), steps.end());
    state.counters["step_mean_first200_us"] = Mean(steps, 200);
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  std::vector<double> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  state.counters["step_mean_us"] = Mean(all, all.size());
  state.counters["step_p99_us"] = sorted.empty() ? 0.0 : sorted[static_cast<size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
  state.counters["step_max_us"] = sorted.empty() ? 0.0 : sorted.back();
  state.counters["asleep"] = asleep / n;
  state.counters["below_pegs"] = below / n;
}
BENCHMARK(BM_PeerBoard)->Arg(300)->ArgName("balls")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
