#pragma once
// Shared set-up of the door, gate and prop tests: a world whose content is in memory (the event
// bus and DoorSettings bootstrapped from the module registry, the door kinds and materials as
// asset files), props placed through a level layout exactly as level files place them, the
// runner's character moved forward by a test runner, with the shooter and the touch handler
// on it, the runner's balls, and a recorder of the runner events.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "economy/upgrade_resource.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/tween/tween_manager.h"
#include "framework/events/event_bus.h"
#include "framework/events/event_test_support.h"
#include "framework/events/runner_events.h"
#include "game/doors/door_asset_types.h"
#include "game/doors/door_settings.h"
#include "game/doors/door_templates.h"
#include "game/doors/filling_collectible.h"
#include "game/doors/material_asset.h"
#include "game/grid/throwable_ball.h"
#include "game/runner/player.h"
#include "game/runner/player_run_controller.h"
#include "game/shooting/player_shooter_controller.h"
#include "game/grid/grid_settings.h"
#include "game/runner/props/player_interaction_controller.h"
#include "game/runner/props/prop_templates.h"
#include "game/runner/runner_templates.h"
#include "game/shooting/shooting_asset_types.h"
#include "game/shooting/shooting_templates.h"
#include "levels/level_layout.h"
#include "levels/level_test_support.h"

namespace Zephlark::Game::DoorTests {

// Moves its object forward along z at `speed` every frame, as the runner moves the character.
class TestRunner final : public Engine::Behaviour {
 public:
  float speed = 0.0f;
  void OnFrame() override {
    transform().Translate(glm::vec3(0.0f, 0.0f, speed * world().time().deltaTime()));
  }
};

// Every runner event, as short texts in emission order.
class RunnerEventRecorder {
 public:
  RunnerEventRecorder() {
    _subscriptions.Add<Orlimo::LimitPlatformEvent, &RunnerEventRecorder::OnLimit>(this);
    _subscriptions.Add<Orlimo::UnLimitPlatformEvent, &RunnerEventRecorder::OnUnLimit>(this);
    _subscriptions.Add<Orlimo::CollectibleCollectedEvent, &RunnerEventRecorder::OnCollected>(this);
    _subscriptions.Add<Orlimo::UpgradeCommandEvent, &RunnerEventRecorder::OnUpgradeCommand>(this);
    _subscriptions.Add<Orlimo::FillingCollectibleAddedToGateEvent, &RunnerEventRecorder::OnAdded>(this);
    _subscriptions.Add<Orlimo::FillingCollectibleCollectedEvent, &RunnerEventRecorder::OnFillingCollected>(this);
  }

  std::vector<std::string> events;
  std::vector<Orlimo::EventSender> senders;

  void OnLimit(Orlimo::EventSender s, const Orlimo::LimitPlatformEvent& e) {
    Note(s, "limit " + Orlimo::ToText(e.limits.x, "F2") + " " + Orlimo::ToText(e.limits.y, "F2"));
  }
  void OnUnLimit(Orlimo::EventSender s, const Orlimo::UnLimitPlatformEvent&) { Note(s, "unlimit"); }
  void OnCollected(Orlimo::EventSender s, const Orlimo::CollectibleCollectedEvent& e) {
    Note(s, "collected " + e.collectibleName);
  }
  void OnUpgradeCommand(Orlimo::EventSender s, const Orlimo::UpgradeCommandEvent& e) {
    Note(s, "upgrade " + e.upgradeName + " " + Orlimo::ToText(e.value));
  }
  void OnAdded(Orlimo::EventSender s, const Orlimo::FillingCollectibleAddedToGateEvent& e) {
    Note(s, "added " + Orlimo::ToText(e.fillValue));
  }
  void OnFillingCollected(Orlimo::EventSender s, const Orlimo::FillingCollectibleCollectedEvent& e) {
    Note(s, e.fillingCollectible.IsAlive() ? "filling-collected" : "filling-collected (dead)");
  }

 private:
  void Note(Orlimo::EventSender s, std::string text) {
    senders.push_back(s);
    events.push_back(std::move(text));
  }

  Orlimo::EventTests::EventSubscriptions _subscriptions;
};

// The door kinds written by DoorWorld: "doors/<Kind>" with multiplier 1 and additionToGates 1,
// unless a test writes its own.
class DoorWorld {
 public:
  DoorWorld() : world(content.world), templates(world.Service<Engine::TemplateRegistry>()) {
    world.SetManualFrameTime(1.0f / 60.0f);
    world.Service<Engine::PhysicsWorld>().SetGravity(glm::vec3(0.0f));
    RegisterDoorAssetTypes(content.assets->Types());
    RegisterShootingAssetTypes(content.assets->Types());
    RegisterDoorTemplates(templates);
    RegisterPropTemplates(templates);
    // The balls read the grid's cell size; no grid is built.
    gridSettings->SetDepthColors(std::vector<Engine::Color>(static_cast<size_t>(gridSettings->maxDepth + 1),
                                                            Engine::Color::White()));
    gridSettings->Bootstrap();
    runnerTunings.character.startStackSize = 0;  // no queue: the tests throw their own balls
    runnerTunings.ball.plinkoBallCount = 0;
    runnerTunings.ball.partsPerShell = 4;
    RegisterRunnerTemplates(templates, runnerTunings);
    // The shooter applies the stat upgrades on its first frame: none here.
    content.Write("modules/UpgradeSettings", R"({"type": "UpgradeSettings", "upgrades": []})");
    content.Write("doors/GreenMain", R"({"type": "Material", "baseColor": "#2ECC55"})");
    content.Write("doors/GreenBackground", R"({"type": "Material", "baseColor": "#2ECC5580"})");
    content.Write("doors/RedMain", R"({"type": "Material", "baseColor": "#E8413C"})");
    content.Write("doors/RedBackground", R"({"type": "Material", "baseColor": "#E8413C80"})");
    content.Write("doors/DoorSettings", R"({"type": "DoorSettings",
        "greenDoorMain": "doors/GreenMain", "greenDoorBackground": "doors/GreenBackground",
        "redDoorMain": "doors/RedMain", "redDoorBackGround": "doors/RedBackground",
        "doors": ["doors/Damage", "doors/Distance", "doors/FireRate", "doors/Money"]})");
    WriteKind("doors/Damage", "DamageDoorData", 1, 1, "Power");
    WriteKind("doors/Distance", "DistanceDoorData", 1, 1, "Distance");
    WriteKind("doors/FireRate", "FireRateDoorData", 1, 1, "Fire Rate");
    WriteKind("doors/Money", "MoneyDoorData", 1, 1, "Money");
    content.WriteRegistry({"doors/DoorSettings", "modules/UpgradeSettings"});
    Orlimo::Bootstrapper::Bootstrap();
  }

  // Every case runs without an error in the log unless it says it expects some.
  ~DoorWorld() {
    if (errorsExpected) return;
    for (const Engine::LogRecord& r : world.log().Records()) {
      EXPECT_NE(r.severity, Engine::LogSeverity::Error) << r.text;
    }
  }
  DoorWorld(const DoorWorld&) = delete;
  DoorWorld& operator=(const DoorWorld&) = delete;

  void WriteKind(const std::string& path, const std::string& type, float multiplier, float additionToGates,
                 const std::string& header = "") {
    content.Write(path, R"({"type": ")" + type + R"(", "multiplier": )" + Orlimo::ToText(multiplier) +
                            R"(, "additionToGates": )" + Orlimo::ToText(additionToGates) + R"(, "header": ")" +
                            header + R"("})");
  }

  // Places one template with its tuning (a JSON object's text) at `position`, through a level
  // layout; returns the placed object.
  Engine::GameObject& Place(const std::string& templateName, const std::string& tuning, glm::vec3 position) {
    const std::string path = "levels/place" + std::to_string(_placed++);
    content.Write(path, R"({"type": "LevelLayout", "props": [{"template": ")" + templateName + R"(", "position": [)" +
                            Orlimo::ToText(position.x) + ", " + Orlimo::ToText(position.y) + ", " +
                            Orlimo::ToText(position.z) + R"(], "tuning": )" + tuning + "}]}");
    auto* layout = content.assets->Load<Orlimo::LevelLayout>(path);
    Engine::GameObject& root = layout->Instantiate(world);
    EXPECT_EQ(root.transform().childCount(), 1u) << templateName << " did not build: " << tuning;
    return root.transform().GetChild(0)->gameObject();
  }

  // The runner's character (its run controller waits for a level start that never comes), with
  // the shooter paying from and into a "gold" resource, the touch handler, and a test runner
  // moving it at `speed`.
  Engine::GameObject& MakeCharacter(glm::vec3 position, float speed = 0.0f) {
    return MakeCharacter(position, speed, runnerTunings.character);
  }
  Engine::GameObject& MakeCharacter(glm::vec3 position, float speed, const CharacterTuning& tuning) {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& moneyObject = world.CreateGameObject("Money");
    auto& money = moneyObject.AddComponent<Orlimo::UpgradeSystem::UpgradeResource>();
    money.resourceName = "gold";
    CharacterObjects character = BuildCharacter(world, nullptr, tuning);
    character.root->transform().SetPosition(position);
    AddPlayerShooter(world, character, PlayerShooterTuning{}, &money);
    character.root->AddComponent<PlayerInteractionController>();
    character.root->AddComponent<TestRunner>().speed = speed;
    return *character.root;
  }

  // A ball from the runner's template, grown (rolling, out of the way) to at least `size`, then
  // put at `position` in `state`: thrown it rolls forward at the ball's speed; in any other state
  // it moves at `velocity`. The ball keeps growing while thrown, 0.15 a second.
  ThrowableBall& MakeBall(glm::vec3 position, float size, BallState state, glm::vec3 velocity = glm::vec3(0.0f)) {
    ThrowableBall& ball = BuildThrowableBall(world, nullptr, runnerTunings.ball);
    ball.transform().SetPosition({100.0f, 0.0f, -100.0f});
    if (state != BallState::InQueue) ball.InitializeOnMove(1000.0f, 1);
    while (ball.currentSize() < size) world.Step();
    ball.transform().SetPosition(position);
    if (state == BallState::Thrown) {
      ball.Throw();
    } else {
      ball.ChangeState(state);
      ball.GetComponent<Engine::Rigidbody>()->SetVelocity(velocity);
    }
    return ball;
  }

  void StepSeconds(float seconds) { world.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  Orlimo::LevelTests::StaticStateGuard guard;
  Orlimo::LevelTests::ContentWorld content;
  Engine::World& world;
  Engine::TemplateRegistry& templates;
  std::unique_ptr<GridSettings> gridSettings = std::make_unique<GridSettings>();
  RunnerTemplateTunings runnerTunings;
  bool errorsExpected = false;

 private:
  int _placed = 0;
};

// The "_BaseColor" of the material a renderer draws with.
inline Engine::Color DrawnColor(const Engine::Renderer& renderer) {
  return renderer.sharedMaterial() ? renderer.sharedMaterial()->color() : Engine::Color::White();
}

}  // namespace Zephlark::Game::DoorTests
