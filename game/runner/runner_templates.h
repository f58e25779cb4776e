#pragma once
// The object templates of the runner: the character (running, steering, its queue of balls, its
// visual with the ground following, tilt and animation), the throwable ball (rigid body, trigger,
// grid modifier, bobbing sphere, particles, level label, fraction shells and the hidden plinko
// balls it carries), the pickup ball, a plain track plinko ball, unbreakable ground and the
// steering area. Each template has a tuning record with the game's defaults; a content file
// (assets/runner/RunnerTuning.json, read as RunnerTuning) replaces the defaults, and a level that
// places a template may tune any field again.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/asset_reader.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/standins/color.h"
#include "game/runner/tween_animation.h"

namespace Engine {
class Animator;
}

namespace Zephlark::Orlimo {
class SinglePointerRunnerInputHandler;
}

namespace Zephlark::Game {

class CharacterAnimationController;
class CharacterVisualPositionController;
class CollectıbleBall;
class Player;
class PlayerPositionerOnDoors;
class PlayerQueueController;
class PlayerRunController;
class ThrowableBall;
class TransformHorizontalTilt;

struct RunnerTemplateNames {
  static constexpr const char* Character = "Character";
  static constexpr const char* ThrowableBall = "ThrowableBall";
  static constexpr const char* CollectibleBall = "CollectibleBall";
  static constexpr const char* TrackPlinkoBall = "TrackPlinkoBall";
  static constexpr const char* UnbreakableGround = "UnbreakableGround";
  static constexpr const char* RunnerInput = "RunnerInput";
  static constexpr const char* BallTester = "BallTester";
};

struct CharacterTuning {
  // Running and steering.
  float inputSensitivity = 5.5f;
  float lerpSpeed = 12.0f;
  glm::vec2 platformLimits{-4.5f, 4.5f};
  float moveForwardSpeed = 5.0f;
  // The queue.
  std::string ballTemplate = "ThrowableBall";
  int startStackSize = 3;
  float diffBetweenEachBall = 0.5f;
  float diffFromStart = 0.8f;
  float queueLerpSpeed = 1.0f;
  // Where the rolling ball sits, in the character's space.
  glm::vec3 ballSpawnPosition{0.0f, 0.0f, 0.9f};
  // The visual's tilt.
  float minTilt = 0.0f;
  float maxTilt = 30.0f;
  float angularLerpSpeed = 4.0f;
  float minTiltDuration = 0.5f;
  // Layers of ground the grid does not cover, for the visual's and the door positioner's probes.
  std::vector<std::string> unbreakableGroundLayers{"UnbreakableGround"};
  // The touch box (a trigger on the "Player" layer) and the body's look.
  glm::vec3 colliderSize{0.6f, 1.6f, 0.6f};
  Engine::Color bodyColor{0.25f, 0.55f, 0.95f, 1.0f};
  // The steering area made when the scene has none; sorted under the menus.
  int inputSortOrder = -10;
};

struct ThrowableBallTuning {
  float speed = 10.0f;
  float disappearTime = 0.2f;
  std::vector<std::string> unbreakableGroundLayers{"UnbreakableGround"};
  float mass = 1.0f;
  Engine::Color color{0.95f, 0.95f, 0.98f, 1.0f};
  float coreScale = 0.7f;  // the visible sphere inside the fraction shells
  // An authored animation of the sphere holder (none by default); the disappearance stops it.
  std::vector<TweenAnimationStep> sphereAnimation;
  Engine::Color labelColor = Engine::Color::White();
  float labelFontSize = 0.5f;
  float labelHeight = 0.9f;  // above the ball's centre, in the ball's space
  std::string rollClip = "BallRoll";
  std::string throwClip = "BallThrow";
  // The fraction display: shells of parts spread evenly over the shell's sphere.
  int fractionShells = 3;
  int partsPerShell = 60;
  float partSize = 0.12f;
  // The plinko balls the ball carries, made from plinkoBallTemplate.
  int plinkoBallCount = 100;
  std::string plinkoBallTemplate = "TrackPlinkoBall";
};

struct CollectibleBallTuning {
  float level = 1.0f;
  float diameter = 0.6f;
  Engine::Color color{0.35f, 0.85f, 0.45f, 1.0f};
  Engine::Color labelColor = Engine::Color::White();
  float labelFontSize = 0.5f;
  float labelHeight = 0.8f;
  // The hit animation of the pickup's visual.
  std::vector<TweenAnimationStep> hitAnimation{
      TweenAnimationStep{TweenAnimationKind::PunchScale, glm::vec3(0.3f), 0.3f, 5, 1.0f}};
};

struct TrackPlinkoBallTuning {
  float diameter = 0.15f;
  Engine::Color color = Engine::Color::White();
};

struct UnbreakableGroundTuning {
  glm::vec3 size{5.0f, 0.2f, 4.0f};  // the top face is at the object's y + size.y / 2
  Engine::Color color{0.55f, 0.6f, 0.7f, 1.0f};
};

struct BallTesterTuning {
  std::string ballTemplate = "ThrowableBall";
  float finalDistance = 10.0f;
  float finalPower = 1.0f;
};

// The base tuning of every runner template.
struct RunnerTemplateTunings {
  CharacterTuning character;
  ThrowableBallTuning ball;
  CollectibleBallTuning pickup;
  TrackPlinkoBallTuning plinkoBall;
  UnbreakableGroundTuning ground;
  BallTesterTuning tester;
};

// What the character builder made; pointers valid until the objects go, keep handles.
struct CharacterObjects {
  Engine::GameObject* root = nullptr;
  Player* player = nullptr;
  PlayerRunController* runController = nullptr;
  PlayerQueueController* queue = nullptr;
  PlayerPositionerOnDoors* doorPositioner = nullptr;
  Engine::GameObject* visual = nullptr;
  CharacterVisualPositionController* visualPosition = nullptr;
  TransformHorizontalTilt* tilt = nullptr;
  CharacterAnimationController* animation = nullptr;
  Engine::Animator* animator = nullptr;
  Engine::Transform* ballSpawnPos = nullptr;
  Orlimo::SinglePointerRunnerInputHandler* input = nullptr;
};

// Builders. Each opens a build scope, so the moments of what it makes run once the outermost
// scope closes, with every field set.
//
// The character steers with the steering area found in the loaded scenes, or with one made under
// `parent` when there is none.
CharacterObjects BuildCharacter(Engine::World& world, Engine::Transform* parent, const CharacterTuning& tuning);
ThrowableBall& BuildThrowableBall(Engine::World& world, Engine::Transform* parent, const ThrowableBallTuning& tuning);
CollectıbleBall& BuildCollectibleBall(Engine::World& world, Engine::Transform* parent, const CollectibleBallTuning& tuning);
Engine::GameObject& BuildTrackPlinkoBall(Engine::World& world, Engine::Transform* parent, const TrackPlinkoBallTuning& tuning);
Engine::GameObject& BuildUnbreakableGround(Engine::World& world, Engine::Transform* parent, const UnbreakableGroundTuning& tuning);
// A canvas with a transparent play area that follows one finger for the runner's steering.
Orlimo::SinglePointerRunnerInputHandler& BuildRunnerInput(Engine::World& world, Engine::Transform* parent, int sortOrder);

// Tuning readers: every field is optional and read over the values already in `tuning`.
void ReadCharacterTuning(Engine::AssetReader& reader, CharacterTuning& tuning);
void ReadThrowableBallTuning(Engine::AssetReader& reader, ThrowableBallTuning& tuning);
void ReadCollectibleBallTuning(Engine::AssetReader& reader, CollectibleBallTuning& tuning);
void ReadTrackPlinkoBallTuning(Engine::AssetReader& reader, TrackPlinkoBallTuning& tuning);
void ReadUnbreakableGroundTuning(Engine::AssetReader& reader, UnbreakableGroundTuning& tuning);
void ReadBallTesterTuning(Engine::AssetReader& reader, BallTesterTuning& tuning);
// [{"kind": "PunchScale", "value": [x, y, z], "duration": s, "vibrato": n, "elasticity": e,
//   "ease": "OutQuad", "delay": s, "relative": false}, ...]
std::vector<TweenAnimationStep> ReadTweenAnimationSteps(Engine::AssetReader& reader, std::string_view field);

// Registers the runner's templates over `base` (the game's defaults unless given). Registering
// again replaces them, so content tuning read later can take over. It registers a plain
// "TrackPlinkoBall" too; the plinko bonus registers its own under that name after the runner's.
void RegisterRunnerTemplates(Engine::TemplateRegistry& templates, const RunnerTemplateTunings& base = {});

}  // namespace Zephlark::Game
