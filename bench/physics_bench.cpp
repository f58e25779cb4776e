// Physics costs: one fixed step of a busy peg board, and single queries against a track-sized
// field of static boxes (every query first brings the physics world up to date with the transforms
// that moved).

#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace Engine;

// 150 pegs in staggered rows, 300 balls above them in a loose column. Balls that fall out of the
// bottom go back to the top, so every measured step has the board full.
class PegBoard {
 public:
  PegBoard() {
    _world.SetManualFrameTime(0.02f);  // one physics step per frame
    World::BuildScope scope(_world);
    for (int row = 0; row < 10; ++row) {
      for (int col = 0; col < 15; ++col) {
        GameObject& peg = _world.CreateGameObject("peg");
        peg.transform().SetPosition({col * 1.2f + (row % 2) * 0.6f - 9.0f, row * -1.2f, 0});
        peg.AddComponent<SphereCollider>(0.15f);
      }
    }
    for (int i = 0; i < 300; ++i) {
      GameObject& ball = _world.CreateGameObject("ball");
      ball.transform().SetPosition(Spawn(i));
      ball.AddComponent<SphereCollider>(0.2f).SetBounciness(0.3f);
      _balls.push_back(&ball.AddComponent<Rigidbody>());
    }
  }

  void Step() { _world.Step(); }

  void Recycle() {
    for (size_t i = 0; i < _balls.size(); ++i) {
      if (_balls[i]->transform().position().y < -13.0f) {
        _balls[i]->transform().SetPosition(Spawn(static_cast<int>(i)));
        _balls[i]->SetVelocity(glm::vec3(0.0f));
      }
    }
  }

 private:
  static glm::vec3 Spawn(int i) {
    return {(i % 30) * 0.6f - 9.0f, 1.0f + (i / 30) * 0.9f, ((i * 7) % 5) * 0.05f - 0.1f};
  }

  World _world;
  std::vector<Rigidbody*> _balls;
};

void BM_PhysicsStep_300SpheresThrough150Pegs(benchmark::State& state) {
  PegBoard board;
  for (int i = 0; i < 50; ++i) board.Step();  // into the board
  int n = 0;
  for (auto _ : state) {
    board.Step();
    if (++n % 25 == 0) {
      state.PauseTiming();
      board.Recycle();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PhysicsStep_300SpheresThrough150Pegs)->Unit(benchmark::kMicrosecond);

// A track of 30,000 unit cubes (100 wide, 300 long), as the grid lays them out, stepped once.
class BoxField {
 public:
  BoxField() {
    _world.SetManualFrameTime(0.02f);
    World::BuildScope scope(_world);
    for (int x = 0; x < 100; ++x) {
      for (int z = 0; z < 300; ++z) {
        GameObject& cube = _world.CreateGameObject("cube");
        cube.transform().SetPosition({x * 1.0f, -0.5f, z * 1.0f});
        cube.AddComponent<BoxCollider>();
      }
    }
  }
  World& world() { return _world; }
  PhysicsWorld& physics() { return _world.Service<PhysicsWorld>(); }

 private:
  World _world;
};

BoxField& Field() {
  static BoxField* field = [] {
    auto* f = new BoxField();
    f->world().StepFrames(5);
    return f;
  }();
  return *field;
}

// A ground probe: from one unit above the surface straight down, 1.1 long.
void BM_Raycast_30000StaticBoxes(benchmark::State& state) {
  PhysicsWorld& physics = Field().physics();
  int i = 0;
  for (auto _ : state) {
    const glm::vec3 origin{(i * 37 % 9900) / 100.0f, 1.0f, (i * 113 % 29900) / 100.0f};
    auto hit = physics.Raycast(origin, {0, -1, 0}, 1.1f);
    benchmark::DoNotOptimize(hit);
    ++i;
  }
}
BENCHMARK(BM_Raycast_30000StaticBoxes)->Unit(benchmark::kMicrosecond);

// A long ray along the track, a little above the cubes' tops, meeting nothing.
void BM_RaycastLongMiss_30000StaticBoxes(benchmark::State& state) {
  PhysicsWorld& physics = Field().physics();
  for (auto _ : state) {
    auto hit = physics.Raycast({50, 0.05f, -1}, {0, 0, 1}, 400.0f);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastLongMiss_30000StaticBoxes)->Unit(benchmark::kMicrosecond);

// A turned 2 x 2 x 2 box sunk into the surface: touches about a dozen cubes.
void BM_OverlapBox_30000StaticBoxes(benchmark::State& state) {
  PhysicsWorld& physics = Field().physics();
  std::vector<Collider*> results;
  const glm::quat turned = glm::angleAxis(0.6f, glm::vec3(0, 1, 0));
  int i = 0;
  size_t found = 0;
  for (auto _ : state) {
    const glm::vec3 center{2 + (i * 37 % 9500) / 100.0f, 0.0f, 2 + (i * 113 % 29500) / 100.0f};
    found += physics.OverlapBoxNonAlloc(center, glm::vec3(1.0f), results, turned);
    ++i;
  }
  state.counters["colliders/query"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapBox_30000StaticBoxes)->Unit(benchmark::kMicrosecond);

// The same queries with autoSyncTransforms off: the query alone, for comparison with the above
// (static colliders' transforms report their moves, so the two should be close).
void BM_RaycastNoAutoSync_30000StaticBoxes(benchmark::State& state) {
  PhysicsWorld& physics = Field().physics();
  physics.SetAutoSyncTransforms(false);
  int i = 0;
  for (auto _ : state) {
    const glm::vec3 origin{(i * 37 % 9900) / 100.0f, 1.0f, (i * 113 % 29900) / 100.0f};
    auto hit = physics.Raycast(origin, {0, -1, 0}, 1.1f);
    benchmark::DoNotOptimize(hit);
    ++i;
  }
  physics.SetAutoSyncTransforms(true);
}
BENCHMARK(BM_RaycastNoAutoSync_30000StaticBoxes);

void BM_OverlapBoxNoAutoSync_30000StaticBoxes(benchmark::State& state) {
  PhysicsWorld& physics = Field().physics();
  physics.SetAutoSyncTransforms(false);
  std::vector<Collider*> results;
  const glm::quat turned = glm::angleAxis(0.6f, glm::vec3(0, 1, 0));
  int i = 0;
  for (auto _ : state) {
    const glm::vec3 center{2 + (i * 37 % 9500) / 100.0f, 0.0f, 2 + (i * 113 % 29500) / 100.0f};
    benchmark::DoNotOptimize(physics.OverlapBoxNonAlloc(center, glm::vec3(1.0f), results, turned));
    ++i;
  }
  physics.SetAutoSyncTransforms(true);
}
BENCHMARK(BM_OverlapBoxNoAutoSync_30000StaticBoxes);

// What every step and SyncTransforms pays first: checking 30,000 unmoved transforms, their layers
// and parents (queries look only at the transforms that reported a move).
void BM_SyncTransforms_30000StaticBoxes(benchmark::State& state) {
  PhysicsWorld& physics = Field().physics();
  for (auto _ : state) physics.SyncTransforms();
}
BENCHMARK(BM_SyncTransforms_30000StaticBoxes)->Unit(benchmark::kMicrosecond);

// Queries among the field while one static cube moves every query: the moved one is synced, the
// other 29,999 are not looked at.
void BM_RaycastOneStaticMoving_30000StaticBoxes(benchmark::State& state) {
  PhysicsWorld& physics = Field().physics();
  GameObject* cube = Field().world().FindGameObject("cube");
  const glm::vec3 home = cube->transform().position();
  int i = 0;
  for (auto _ : state) {
    cube->transform().SetPosition(home + glm::vec3(0, (i % 2) * 0.25f, 0));
    const glm::vec3 origin{(i * 37 % 9900) / 100.0f, 1.0f, (i * 113 % 29900) / 100.0f};
    auto hit = physics.Raycast(origin, {0, -1, 0}, 1.1f);
    benchmark::DoNotOptimize(hit);
    ++i;
  }
  cube->transform().SetPosition(home);
  physics.SyncTransforms();
}
BENCHMARK(BM_RaycastOneStaticMoving_30000StaticBoxes)->Unit(benchmark::kMicrosecond);

// A full fixed step of the field with one ball rolling on it.
void BM_PhysicsStep_30000StaticBoxesOneBall(benchmark::State& state) {
  BoxField field;
  {
    World::BuildScope scope(field.world());
    GameObject& ball = field.world().CreateGameObject("ball");
    ball.transform().SetPosition({50, 0.5f, 10});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>().SetVelocity({0, 0, 5});
  }
  field.world().StepFrames(5);
  for (auto _ : state) field.world().Step();
}
BENCHMARK(BM_PhysicsStep_30000StaticBoxesOneBall)->Unit(benchmark::kMicrosecond);

}  // namespace
