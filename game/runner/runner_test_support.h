#pragma once
// Shared set-up of the runner's and the ball's tests: a world at 60 frames a second on a 320 dpi
// screen with the event bus module, a grid settings module made in code (registered as the
// instance), the grid's and the runner's templates, and helpers to build the grid, a character,
// balls and ground, to emit the level events and to script one finger on the steering area.
// A small stand-in shooter holds the ball rolling in front of the character, as the shooter does.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus.h"
#include "framework/events/event_bus_config_module.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/runner_events.h"
#include "game/grid/ball_fraction_manager.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_modifier.h"
#include "game/grid/grid_settings.h"
#include "game/grid/grid_templates.h"
#include "game/grid/i_grid_modify_blocker.h"
#include "game/grid/i_rolling_ball_holder.h"
#include "game/grid/throwable_ball.h"
#include "game/runner/player_queue_controller.h"
#include "game/runner/runner_layers.h"
#include "game/runner/runner_templates.h"

namespace Zephlark::Game::RunnerTest {

inline std::vector<Engine::Color> DepthColors(int count) {
  std::vector<Engine::Color> colors;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    colors.emplace_back(1.0f - t, 0.5f * t + 0.1f, t, 1.0f);
  }
  return colors;
}

struct StaticStateGuard {
  StaticStateGuard() { Orlimo::ResetStaticState(); }
  ~StaticStateGuard() { Orlimo::ResetStaticState(); }
};

// Takes the front ball of the queue and rolls it in front of the character, the way the shooter
// fetches a ball (without the fetch tween: the ball lands on the spawn point at once).
class ShooterStandIn final : public Engine::Behaviour, public IRollingBallHolder {
 public:
  Engine::Handle<Engine::Transform> ballSpawnPos;
  float distance = 100.0f;

  ShooterStandIn() { SetFrameMoments(Engine::FrameMoment::None); }
  ThrowableBall* CurrentBall() const override { return _current.Get(); }

  ThrowableBall* Fetch() {
    ThrowableBall* ball = GetComponent<PlayerQueueController>()->Pop();
    if (!ball) return nullptr;
    _current = ball;
    ball->InitializeOnMove(distance, 1);
    ball->transform().SetParent(ballSpawnPos.Get(), true);
    ball->transform().SetLocalPosition(glm::vec3(0.0f));
    ball->transform().SetLocalScale(glm::vec3(ball->GetCurrentScale()));
    return ball;
  }
  ThrowableBall* ThrowBall() {
    ThrowableBall* ball = _current.Get();
    if (!ball) return nullptr;
    ball->transform().SetParent(nullptr, true);
    ball->Throw();
    _current = {};
    return ball;
  }

 private:
  Engine::Handle<ThrowableBall> _current;
};

// Marks an object as one over which thrown balls do not dig.
class BlockerStandIn final : public Engine::Behaviour, public IGridModifyBlocker {
 public:
  BlockerStandIn() { SetFrameMoments(Engine::FrameMoment::None); }
};

class RunnerWorld {
 public:
  static constexpr float Dpi = 320.0f;
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  StaticStateGuard guard;
  Engine::World world;
  Orlimo::EventBusConfigModule bus;
  std::unique_ptr<GridSettings> settings = std::make_unique<GridSettings>();
  Engine::TemplateRegistry& templates = world.Service<Engine::TemplateRegistry>();
  Engine::Input& input = world.Service<Engine::Input>();
  RunnerTemplateTunings tunings;

  // A grid of amountX x amountZ cells (not built until BuildGrid). Balls carry no plinko balls
  // and small shells unless a test asks for more.
  explicit RunnerWorld(int amountX = 25, int amountZ = 200, int pooled = 400) {
    bus.logEmit = false;
    bus.Bootstrap();
    world.SetManualFrameTime(FrameSeconds);
    world.Service<Engine::Screen>().SetReportedDpi(Dpi);
    world.CreateScene("Level");
    settings->gridAmountX = amountX;
    settings->gridAmountZ = amountZ;
    settings->numberOfPooledObjects = pooled;
    settings->SetDepthColors(DepthColors(settings->maxDepth + 1));
    settings->Bootstrap();
    RegisterGridTemplates(templates);
    tunings.ball.plinkoBallCount = 4;
    tunings.ball.partsPerShell = 8;
    RegisterRunnerTemplates(templates, tunings);
  }

  // Registers the templates again after a test changed `tunings`.
  void Retune() { RegisterRunnerTemplates(templates, tunings); }

  GridManager& BuildGrid() {
    Engine::GameObject* go = templates.Instantiate(world, GridTemplateNames::Grid, nullptr);
    return *go->GetComponent<GridManager>();
  }

  // A character at `position`, with a stand-in shooter holding its rolling ball.
  CharacterObjects MakeCharacter(const glm::vec3& position = glm::vec3(0.1f, 0.0f, 1.0f)) {
    Engine::World::BuildScope scope(world);
    CharacterObjects character = BuildCharacter(world, nullptr, tunings.character);
    character.root->transform().SetPosition(position);
    auto& shooter = character.root->AddComponent<ShooterStandIn>();
    shooter.ballSpawnPos = character.ballSpawnPos;
    return character;
  }
  static ShooterStandIn& ShooterOf(const CharacterObjects& c) { return *c.root->GetComponent<ShooterStandIn>(); }

  // A ball from the template at `position`, waiting as in the queue.
  ThrowableBall& MakeBall(int level, const glm::vec3& position = glm::vec3(0.1f, 0.0f, 2.0f)) {
    Engine::World::BuildScope scope(world);
    ThrowableBall& ball = BuildThrowableBall(world, nullptr, tunings.ball);
    ball.transform().SetPosition(position);
    ball.SetLevel(level);
    return ball;
  }

  // Unbreakable ground whose top face is at y = top, spanning x0..x1 and z0..z1.
  Engine::GameObject& MakeGround(float x0, float x1, float z0, float z1, float top = 0.0f) {
    UnbreakableGroundTuning t;
    t.size = {x1 - x0, 0.2f, z1 - z0};
    Engine::World::BuildScope scope(world);
    Engine::GameObject& ground = BuildUnbreakableGround(world, nullptr, t);
    ground.transform().SetPosition({(x0 + x1) / 2.0f, top - 0.1f, (z0 + z1) / 2.0f});
    return ground;
  }

  void LevelStart() { Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(this, Orlimo::LevelStartEvent(0, 0)); }
  void FinishPassed() { Orlimo::EventBus<Orlimo::FinishPassedEvent>::Emit(this, Orlimo::FinishPassedEvent{}); }

  // One finger on the steering area: each call queues one pointer event at x (pixels, on one row)
  // and steps one frame.
  static constexpr float Row = 600.0f;
  void Down(float x, int id = 0) { input.QueuePointerDown(id, {x, Row}); world.Step(); }
  void Move(float x, int id = 0) { input.QueuePointerMove(id, {x, Row}); world.Step(); }
  void Up(float x, int id = 0) { input.QueuePointerUp(id, {x, Row}); world.Step(); }

  // Cell coordinates of the grid under a world position.
  static glm::vec3 CellCentre(int x, int z) { return {-2.5f + 0.2f * x, 0.0f, 0.2f * z}; }
};

}  // namespace Zephlark::Game::RunnerTest
