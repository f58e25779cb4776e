/*
 * Turns plain tuning records into the runner's game objects: the character with its input area,
 * the ball it pushes, pickups, track balls, ground and a ball tester. Registration ties a template
 * name to a reader and a builder. When a level places a template, the reader writes that
 * placement's fields over a copy of the base tuning, and the builder then assembles the object
 * tree from the result. Builders wire components to each other through pointers and return the
 * main object or component. Readers reject bad values before anything is built, so the builders
 * use their tuning unchecked.
 */
#include "game/runner/runner_templates.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/standins/animator.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/material.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/standins/particle_system.h"
#include "engine/standins/text_label_3d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/input/single_pointer_runner_input_handler.h"
#include "game/grid/ball_fraction_manager.h"
#include "game/grid/ball_fractions.h"
#include "game/grid/ball_tester.h"
#include "game/grid/grid_modifier.h"
#include "game/grid/grid_settings.h"
#include "game/grid/player_positioner_on_doors.h"
#include "game/grid/throwable_ball.h"
#include "game/plinko/plinko_ball.h"
#include "game/runner/character_animation_controller.h"
#include "game/runner/character_figure.h"
#include "game/runner/character_visual_position_controller.h"
#include "game/runner/squash_and_stretch.h"
#include "game/runner/collectible_ball.h"
#include "game/runner/player.h"
#include "game/runner/player_queue_controller.h"
#include "game/runner/player_run_controller.h"
#include "game/runner/runner_layers.h"
#include "game/runner/transform_horizontal_tilt.h"

namespace Zephlark::Game {

using Engine::GameObject;
using Engine::Transform;
using Engine::World;

namespace {

// The spellings a step's "kind" field may take in the data. A new TweenAnimationKind needs an
// entry here before ReadTweenAnimationSteps can read it by name.
constexpr Engine::EnumName<TweenAnimationKind> TweenAnimationKinds[] = {
    {"PunchScale", TweenAnimationKind::PunchScale}, {"PunchPosition", TweenAnimationKind::PunchPosition},
    {"PunchRotation", TweenAnimationKind::PunchRotation}, {"Scale", TweenAnimationKind::Scale},
    {"LocalMove", TweenAnimationKind::LocalMove}, {"LocalRotate", TweenAnimationKind::LocalRotate}};

// The reader deals in glm::vec4, so the fallback is converted on the way in and the result on the
// way out, with alpha carried in w.
Engine::Color ReadColor(Engine::AssetReader& reader, std::string_view field, const Engine::Color& fallback) {
  const glm::vec4 c = reader.Color(field, fallback.ToVec4());
  return {c.x, c.y, c.z, c.w};
}

float PositiveFloat(Engine::AssetReader& reader, std::string_view field, float fallback) {
  const float value = reader.Float(field, fallback);
  // Written as a negated test so that NaN fails as well: NaN > 0 is false, and a plain value <= 0
  // would let it through. The check also covers the fallback, so a bad base value is reported too.
  if (!(value > 0.0f)) reader.Fail(field, "must be greater than 0");
  return value;
}

float NonNegativeFloat(Engine::AssetReader& reader, std::string_view field, float fallback) {
  const float value = reader.Float(field, fallback);
  // Zero passes here, unlike in PositiveFloat, which suits durations and lerp speeds that may be
  // switched off. NaN is refused by the same negated form.
  if (!(value >= 0.0f)) reader.Fail(field, "must not be negative");
  return value;
}

// Both ends are allowed: with min 1 and max 100, the values 1 and 100 pass while 0 and 101 fail.
// Nothing is clamped; a value out of range is reported against its field.
int IntInRange(Engine::AssetReader& reader, std::string_view field, int fallback, int min, int max) {
  const int value = reader.Int(field, fallback);
  if (value < min || value > max) {
    reader.Fail(field, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
  }
  return value;
}

std::string NonEmptyString(Engine::AssetReader& reader, std::string_view field, std::string fallback) {
  std::string value = reader.String(field, std::move(fallback));
  // Used for template names, which are looked up later by name. Catching an empty one here ties
  // the error to the field that holds it.
  if (value.empty()) reader.Fail(field, "must not be empty");
  return value;
}

// Each call makes a new material, even for a name used before. Parts share one only when the
// caller keeps the pointer and passes it on, as the figure and the fraction shells do.
std::shared_ptr<Engine::Material> MaterialOf(const std::string& name, const Engine::Color& color) {
  return std::make_shared<Engine::Material>(name, color);
}

// `count` points spread evenly over a sphere of radius `radius` (a golden-angle spiral).
glm::vec3 SpherePoint(int index, int count, float radius) {
  // The half step keeps points off the poles and the heights evenly spaced: with count 4 the
  // indices 0 to 3 give y = 0.75, 0.25, -0.25 and -0.75. The count must be above zero, which holds
  // because the caller's loop doesn't run for zero parts.
  const float y = 1.0f - 2.0f * (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
  // The radius of the circle at height y on a unit sphere, so that ring and y together have length
  // 1. The max guards the square root against a tiny negative from rounding.
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  // Each point turns about 2.4 radians (137.5 degrees) further than the last. That angle doesn't
  // divide the circle evenly, so points of neighbouring rings don't line up in columns.
  const float phi = static_cast<float>(index) * glm::pi<float>() * (3.0f - std::sqrt(5.0f));
  return radius * glm::vec3(std::cos(phi) * ring, y, std::sin(phi) * ring);
}

// The label hangs on the given parent at `height` above its origin and starts with no text set
// here. The callers store its address in their powerText, so it must live as long as the component
// that holds it.
Engine::TextLabel3D& MakeLabel(World& world, Transform& parent, float height, float fontSize, const Engine::Color& color) {
  GameObject& go = world.CreateGameObject("PowerText", &parent);
  go.transform().SetLocalPosition(glm::vec3(0.0f, height, 0.0f));
  auto& label = go.AddComponent<Engine::TextLabel3D>();
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

// Registers a template whose placements read their tuning over `base`, and whose placements
// without tuning are built with `base`.
template <class T>
void RegisterTuned(Engine::TemplateRegistry& templates, const char* name, const T& base,
                   void (*read)(Engine::AssetReader&, T&),
                   std::function<GameObject&(World&, Transform*, const T&)> build) {
  // A separate type for each T, so the cast in the builder below can tell this template's tuning
  // from another's.
  struct Holder final : Engine::TemplateTuning {
    T value;
  };
  // Both lambdas outlive this call, so they share ownership of a copy of the base. Changing the
  // caller's `base` after registration has no effect on the templates.
  auto shared = std::make_shared<const T>(base);
  templates.RegisterRaw(
      name,
      [shared, read](Engine::AssetReader& reader) -> std::unique_ptr<Engine::TemplateTuning> {
        auto holder = std::make_unique<Holder>();
        // The placement starts as a full copy of the base, and the read functions use the current
        // values as fallbacks. A placement that gives only one field therefore keeps the base
        // value of the others.
        holder->value = *shared;
        read(reader, holder->value);
        return holder;
      },
      [shared, build](World& world, Transform* parent, const Engine::TemplateTuning& tuning) -> GameObject& {
        // The cast gives null for a tuning that isn't this template's Holder, and the object is
        // then built with the base.
        const auto* holder = dynamic_cast<const Holder*>(&tuning);
        return build(world, parent, holder ? holder->value : *shared);
      });
}

// How far the character's touch box reaches below its feet: to the centre of the grid's deepest
// cube, so it meets whatever rests on the deepest layer; nothing without a grid.
float TouchBoxReachBelowFeet() {
  // Read once, while the character is being built, so the grid settings have to exist by then for
  // the box to reach down at all. With cells of 0.2 and a maxDepth of 5 the reach is 0.2 * 6 =
  // 1.2.
  const GridSettings* grid = GridSettings::TryGetInstance();
  return grid ? grid->nodeSize * static_cast<float>(grid->maxDepth + 1) : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builders

Orlimo::SinglePointerRunnerInputHandler& BuildRunnerInput(World& world, Transform* parent, int sortOrder) {
  // The UI's event system hands the area its pointers.
  world.Service<Engine::EventSystem>();
  // BuildCharacter calls this function from inside its own scope, so build scopes can nest.
  World::BuildScope scope(world);
  GameObject& root = world.CreateGameObject(RunnerTemplateNames::RunnerInput, parent);
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.sortOrder = sortOrder;
  GameObject& area = world.CreateGameObject("PlayArea", &root.transform());
  // Stretched over the whole canvas, so a drag can start anywhere on it.
  area.AddComponent<Engine::RectTransform>().Stretch();
  // Invisible, still hit by the pointer.
  area.AddComponent<Engine::Image>().color.w = 0.0f;
  // The handler sits on the PlayArea child, not on the canvas root. Whoever needs the root has to
  // go up one parent, as the RunnerInput template does.
  return area.AddComponent<Orlimo::SinglePointerRunnerInputHandler>();
}

namespace {

// The figure stands on the visual's origin, about 1.2 tall: legs from hip pivots, a rounded
// body in the shirt's colour, arms from shoulder pivots, a round head. CharacterFigure moves it.
void BuildCharacterFigure(World& world, Transform& visual, const Engine::Color& shirt) {
  // A node of its own between the visual and the body parts. CharacterFigure lives on it and gets
  // the four limb pivots, while the position and tilt components work on the visual above it.
  GameObject& figure = world.CreateGameObject("Figure", &visual);
  CharacterFigure& animation = figure.AddComponent<CharacterFigure>();
  const auto shirtMaterial = MaterialOf("Character", shirt);
  const auto trousers = MaterialOf("CharacterLegs", Engine::Color(0.18f, 0.22f, 0.45f));
  const auto skin = MaterialOf("CharacterSkin", Engine::Color(1.0f, 0.80f, 0.62f));
  auto part = [&](Transform& parent, const char* name, Engine::MeshKind kind, glm::vec3 at, glm::vec3 size,
                  const std::shared_ptr<Engine::Material>& material) -> Transform& {
    // The size goes on the mesh object itself, which has no children here, so no other part
    // inherits an uneven scale.
    GameObject& go = world.CreateGameObject(name, &parent);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalScale(size);
    go.AddComponent<Engine::MeshRenderer>(kind, material);
    return go.transform();
  };
  // A pivot is an empty, unscaled object at the joint. Turning it swings the limb below it from
  // the hip or shoulder; turning the limb itself would spin it about its own middle.
  auto pivot = [&](const char* name, glm::vec3 at) -> Transform& {
    GameObject& go = world.CreateGameObject(name, &figure.transform());
    go.transform().SetLocalPosition(at);
    return go.transform();
  };
  // One pass for each side, mirrored through the sign: the hips land at x = -0.1 and 0.1, the
  // shoulders at -0.25 and 0.25. Heights below a pivot are relative to it, so a hand hangs at 0.82
  // - 0.33 = 0.49 above the feet.
  for (float side : {-1.0f, 1.0f}) {
    Transform& hip = pivot(side < 0 ? "LeftHip" : "RightHip", {0.1f * side, 0.46f, 0.0f});
    part(hip, "Leg", Engine::MeshKind::Capsule, {0.0f, -0.22f, 0.0f}, {0.15f, 0.22f, 0.15f}, trousers);
    (side < 0 ? animation.leftLeg : animation.rightLeg) = &hip;
    Transform& shoulder = pivot(side < 0 ? "LeftShoulder" : "RightShoulder", {0.25f * side, 0.82f, 0.0f});
    part(shoulder, "Arm", Engine::MeshKind::Capsule, {0.0f, -0.16f, 0.0f}, {0.12f, 0.16f, 0.12f}, shirtMaterial);
    part(shoulder, "Hand", Engine::MeshKind::Sphere, {0.0f, -0.33f, 0.0f}, glm::vec3(0.12f), skin);
    (side < 0 ? animation.leftArm : animation.rightArm) = &shoulder;
  }
  part(figure.transform(), "Body", Engine::MeshKind::Capsule, {0.0f, 0.68f, 0.0f}, {0.38f, 0.2f, 0.3f}, shirtMaterial);
  part(figure.transform(), "Head", Engine::MeshKind::Sphere, {0.0f, 1.06f, 0.0f}, glm::vec3(0.36f), skin);
}

}  // namespace

// The root carries movement, queue, door positioning and the touch box; the child "Visual" carries
// what the player sees. The returned pointers refer to objects in the world and own nothing.
CharacterObjects BuildCharacter(World& world, Transform* parent, const CharacterTuning& tuning) {
  World::BuildScope scope(world);
  CharacterObjects out;
  // Resolved once from layer names and given to both the door positioner and the visual's position
  // controller, so the two agree on what counts as ground.
  const Engine::LayerMask groundMask = RunnerLayers::MaskOf(world, tuning.unbreakableGroundLayers);

  // An input area already in the world is reused, so a scene can place its own and a second
  // character won't add another on top. In that case tuning.inputSortOrder has no effect.
  out.input = world.FindObjectOfType<Orlimo::SinglePointerRunnerInputHandler>(true);
  if (!out.input) out.input = &BuildRunnerInput(world, parent, tuning.inputSortOrder);

  GameObject& root = world.CreateGameObject(RunnerTemplateNames::Character, parent);
  const int playerLayer = RunnerLayers::Player(world);
  // A negative number means the world has no such layer; the root then keeps the layer it was
  // created with.
  if (playerLayer >= 0) root.SetLayer(playerLayer);
  out.root = &root;
  out.player = &root.AddComponent<Player>();

  PlayerRunController& run = root.AddComponent<PlayerRunController>();
  run.singlePointerRunnerInputHandler = out.input;
  run.inputSensitivity = tuning.inputSensitivity;
  run.lerpSpeed = tuning.lerpSpeed;
  run.platformLimits = tuning.platformLimits;
  run.SetMoveForwardSpeed(tuning.moveForwardSpeed);
  out.runController = &run;

  PlayerQueueController& queue = root.AddComponent<PlayerQueueController>();
  // The queue gets the name of a template, not a ball, so that template must be registered by the
  // time the queue spawns from it.
  queue._throwableBallPrefab.templateName = tuning.ballTemplate;
  queue.startStackSize = tuning.startStackSize;
  queue.diffBetweenEachBall = tuning.diffBetweenEachBall;
  queue.diffFromStart = tuning.diffFromStart;
  queue.lerpSpeed = tuning.queueLerpSpeed;
  out.queue = &queue;

  PlayerPositionerOnDoors& doors = root.AddComponent<PlayerPositionerOnDoors>();
  doors.unbreakableGroundMask = groundMask;
  out.doorPositioner = &doors;

  // Touches pickups, doors and obstacles: a trigger on a kinematic body that follows the transform.
  // It stands colliderSize.y tall on the character's feet and reaches down through every layer the
  // grid can be dug to: the character runs in the trench its rolling ball digs (its visual sinks
  // into it), and what lies there, the track's plinko balls above all, is collected on the way.
  const float reachBelow = TouchBoxReachBelowFeet();
  // The box grows downwards only. With a colliderSize.y of 1.6 and a reach of 1.2 it is 2.8 tall
  // and centred at (1.6 - 1.2) / 2 = 0.2, so it spans -1.2 to 1.6 and its top stays where the
  // tuning put it.
  const glm::vec3 boxSize(tuning.colliderSize.x, tuning.colliderSize.y + reachBelow, tuning.colliderSize.z);
  const glm::vec3 boxCenter(0.0f, (tuning.colliderSize.y - reachBelow) / 2.0f, 0.0f);
  auto& box = root.AddComponent<Engine::BoxCollider>(boxSize, boxCenter);
  box.SetIsTrigger(true);
  auto& body = root.AddComponent<Engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;

  // Sinking into the trench and tilting happen on this child, so the touch box and the run
  // position on the root are not disturbed by them.
  GameObject& visual = world.CreateGameObject("Visual", &root.transform());
  out.visual = &visual;
  Engine::Animator& animator = visual.AddComponent<Engine::Animator>();
  animator.AddState("Idle");
  animator.AddState("Run");
  // The "Push" trigger is the one link from Idle to Run, and no way back is defined. The state and
  // trigger names must match what the code driving the animator uses.
  animator.AddTransition("Idle", "Push", "Run");
  out.animator = &animator;
  out.animation = &visual.AddComponent<CharacterAnimationController>();
  CharacterVisualPositionController& position = visual.AddComponent<CharacterVisualPositionController>();
  position.unbreakableGroundMask = groundMask;
  out.visualPosition = &position;
  TransformHorizontalTilt& tilt = visual.AddComponent<TransformHorizontalTilt>();
  tilt.minTilt = tuning.minTilt;
  tilt.maxTilt = tuning.maxTilt;
  tilt.angularLerpSpeed = tuning.angularLerpSpeed;
  tilt.minTiltDuration = tuning.minTiltDuration;
  out.tilt = &tilt;
  BuildCharacterFigure(world, visual.transform(), tuning.bodyColor);

  // Hangs on the root and not on the visual, so the spawn point doesn't sink or tilt with the
  // figure.
  GameObject& spawn = world.CreateGameObject("BallSpawnPos", &root.transform());
  spawn.transform().SetLocalPosition(tuning.ballSpawnPosition);
  out.ballSpawnPos = &spawn.transform();
  return out;
}

// Builds a ball as it waits in the queue: body, core, label and particles that are switched off.
// The fraction shells are left as a function to run later. The order in which components are added
// to the root matters, as noted below.
ThrowableBall& BuildThrowableBall(World& world, Transform* parent, const ThrowableBallTuning& tuning) {
  World::BuildScope scope(world);
  GameObject& root = world.CreateGameObject(RunnerTemplateNames::ThrowableBall, parent);
  // The ball places itself every frame and is pushed by its velocity alone: no gravity, no turning.
  auto& body = root.AddComponent<Engine::Rigidbody>();
  body.mass = tuning.mass;
  body.useGravity = false;
  body.constraints = Engine::RigidbodyConstraints::FreezeRotation;
  // A trigger: it rides over door platforms instead of bumping into them, and meets holes,
  // pickups, the finish line and the grinder.
  root.AddComponent<Engine::SphereCollider>(0.5f).SetIsTrigger(true);
  // Before the grid modifier, so the ball has moved before the modifier digs in the same frame.
  ThrowableBall& ball = root.AddComponent<ThrowableBall>();
  root.AddComponent<GridModifier>();
  ball.speed = tuning.speed;
  ball.disappearTime = tuning.disappearTime;
  ball.unbreakableGroundMask = RunnerLayers::MaskOf(world, tuning.unbreakableGroundLayers);

  auto& roll = root.AddComponent<Engine::AudioSource>(tuning.rollClip);
  // Rolling is a continuous sound and loops. The throw clip gets a second source with no loop set,
  // so the two can sound at once.
  roll.loop = true;
  ball.rollSource = &roll;
  ball.throwSource = &root.AddComponent<Engine::AudioSource>(tuning.throwClip);

  // Two levels keep two scales apart: the tween works on the holder, while the sphere below keeps
  // coreScale. Without the holder an animation that sets the scale would overwrite the core's
  // size.
  GameObject& sphereHolder = world.CreateGameObject("SphereTweenParent", &root.transform());
  ball.sphereTweenParent = &sphereHolder.transform();
  if (!tuning.sphereAnimation.empty()) sphereHolder.AddComponent<TweenAnimation>().steps = tuning.sphereAnimation;
  GameObject& sphere = world.CreateGameObject("Sphere", &sphereHolder.transform());
  sphere.transform().SetLocalScale(glm::vec3(tuning.coreScale));
  sphere.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Sphere, MaterialOf("Ball", tuning.color));

  auto particle = [&](const char* name, int emission) -> Engine::ParticleSystem& {
    GameObject& go = world.CreateGameObject(name, &root.transform());
    auto& system = go.AddComponent<Engine::ParticleSystem>();
    system.loop = true;
    system.emissionCount = emission;
    // Switched on when the ball starts rolling.
    go.SetActive(false);
    return system;
  };
  // The cube particles keep the particle system's default look; only the smoke's colour, size,
  // speed and lifetime are set below.
  ball.cubeParticle = &particle("CubeParticle", 12);
  Engine::ParticleSystem& smoke = particle("SmokeParticle", 6);
  smoke.round = true;
  smoke.startColor = {0.93f, 0.93f, 0.96f, 0.9f};
  smoke.startSize = 0.22f;
  smoke.speed = 0.9f;
  smoke.lifetime = 0.7f;
  ball.smokeParticle = &smoke;

  ball.powerText = &MakeLabel(world, root.transform(), tuning.labelHeight, tuning.labelFontSize, tuning.labelColor);

  // Shell i starts at the scale the display's rotation expects of it; its parts carry their own
  // material from the start, so revealing one recolours it without making a material. The shells
  // are built when the ball leaves the queue: a queued ball is a few objects, not the ~190 a ball
  // in play is.
  GameObject& fractions = world.CreateGameObject("Fractions", &root.transform());
  ball.fractionManager = &fractions.AddComponent<BallFractionManager>();
  // The values are captured by copy because this runs long after `tuning`, a reference, may be
  // gone. The manager comes in as an argument, so the function holds no pointer to the ball.
  ball.fractionManager->buildShells = [shells = tuning.fractionShells, parts = tuning.partsPerShell,
                                       partSize = tuning.partSize](BallFractionManager& manager) {
    World& w = manager.world();
    // One material for all parts of all shells of this ball, instead of one for each part.
    auto partMaterial = MaterialOf("Fraction", Engine::Color::White());
    for (int s = 0; s < shells; ++s) {
      GameObject& shell = w.CreateGameObject("Shell " + std::to_string(s), &manager.transform());
      // Shell 0 has startScale, shell 1 one ScaleDiff more, shell 2 two more. The values come from
      // BallFractionManager's own constants, so changing them there keeps builder and display in
      // step.
      shell.transform().SetLocalScale(
          glm::vec3(BallFractionManager::startScale + BallFractionManager::ScaleDiff * static_cast<float>(s)));
      shell.AddComponent<BallFractions>();
      for (int p = 0; p < parts; ++p) {
        GameObject& part = w.CreateGameObject("Part", &shell.transform());
        // Radius 0.5 puts the parts on a sphere of diameter 1 in the shell's space, so the shell's
        // scale is its diameter. partSize is in the same space, which makes parts on outer shells
        // larger in the world.
        part.transform().SetLocalPosition(SpherePoint(p, parts, 0.5f));
        part.transform().SetLocalScale(glm::vec3(partSize));
        // Round pieces over the round core: no flat faces to meet its surface and flicker. Pebbles:
        // a ball carries 180 of them. A piece takes its depth colour's shared material when shown.
        part.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Pebble, partMaterial);
      }
    }
  };

  // Left empty here; it only marks where the plinko balls are attached.
  GameObject& ballParent = world.CreateGameObject("BallParent", &root.transform());
  ball.ballParent = &ballParent.transform();
  // The grinder lets them loose from here, taken from the session's pool of plinko balls.
  ball.plinkoBallCount = tuning.plinkoBallCount;
  ball.plinkoBallTemplate = tuning.plinkoBallTemplate;
  return ball;
}

// The root holds the trigger, the label and the pickup logic; the sphere sits two levels down.
// Breathing and the hit animation therefore change neither the touch size nor the text.
CollectıbleBall& BuildCollectibleBall(World& world, Transform* parent, const CollectibleBallTuning& tuning) {
  World::BuildScope scope(world);
  GameObject& root = world.CreateGameObject(RunnerTemplateNames::CollectibleBall, parent);
  // The root isn't scaled, so the radius is half the real diameter: a pickup 0.8 across gets 0.4.
  root.AddComponent<Engine::SphereCollider>(tuning.diameter / 2.0f).SetIsTrigger(true);
  CollectıbleBall& pickup = root.AddComponent<CollectıbleBall>();
  pickup.level = tuning.level;
  // It breathes on a holder of its own, so the hit punch on the visual keeps its own scale.
  GameObject& breathing = world.CreateGameObject("Breathing", &root.transform());
  breathing.AddComponent<SquashAndStretch>();
  GameObject& visual = world.CreateGameObject("Visual", &breathing.transform());
  visual.transform().SetLocalScale(glm::vec3(tuning.diameter));
  visual.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Sphere, MaterialOf("Pickup", tuning.color));
  auto& animation = visual.AddComponent<TweenAnimation>();
  // The component is added even when there are no steps, so tweenAnim is set for every pickup
  // built here.
  animation.steps = tuning.hitAnimation;
  pickup.tweenAnim = &animation;
  pickup.powerText = &MakeLabel(world, root.transform(), tuning.labelHeight, tuning.labelFontSize, tuning.labelColor);
  return pickup;
}

GameObject& BuildTrackPlinkoBall(World& world, Transform* parent, const TrackPlinkoBallTuning& tuning) {
  World::BuildScope scope(world);
  GameObject& ball = world.CreateGameObject(RunnerTemplateNames::TrackPlinkoBall, parent);
  // The scale is on the root here, unlike in the pickup, which is why the collider below takes
  // 0.5, the radius of an unscaled ball, and not half the diameter.
  ball.transform().SetLocalScale(glm::vec3(tuning.diameter));
  // The grinder recolours it by its value, with the shared material of that depth colour.
  ball.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Sphere, MaterialOf("PlinkoBall", tuning.color));
  ball.AddComponent<Engine::SphereCollider>(0.5f).SetIsTrigger(true);
  auto& body = ball.AddComponent<Engine::Rigidbody>();
  // Kinematic and without gravity, so the ball stays where the level placed it until something
  // else moves it.
  body.isKinematic = true;
  body.useGravity = false;
  return ball;
}

// The collider takes the size directly on an unscaled root, and a child cube is scaled to match.
// Objects parented to the ground are therefore not stretched by it. Unlike the balls, its collider
// is solid, not a trigger.
GameObject& BuildUnbreakableGround(World& world, Transform* parent, const UnbreakableGroundTuning& tuning) {
  World::BuildScope scope(world);
  GameObject& ground = world.CreateGameObject(RunnerTemplateNames::UnbreakableGround, parent);
  const int layer = RunnerLayers::UnbreakableGround(world);
  // The layer is how the ground masks of the character and the balls can find this object. If the
  // world doesn't define it, the ground is still built, on its default layer.
  if (layer >= 0) ground.SetLayer(layer);
  ground.AddComponent<Engine::BoxCollider>(tuning.size);
  GameObject& mesh = world.CreateGameObject("Mesh", &ground.transform());
  mesh.transform().SetLocalScale(tuning.size);
  mesh.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube, MaterialOf("UnbreakableGround", tuning.color));
  return ground;
}

// ---------------------------------------------------------------------------------------------
// Tuning

std::vector<TweenAnimationStep> ReadTweenAnimationSteps(Engine::AssetReader& reader, std::string_view field) {
  // Starts from an empty list, so the result replaces an earlier animation as a whole and is never
  // merged with it. Steps keep the order they have in the data.
  std::vector<TweenAnimationStep> steps;
  reader.Records(field, [&steps](Engine::AssetReader& r) {
    // Every record starts from the step's defaults, not from the previous record, so a field left
    // out doesn't carry over.
    TweenAnimationStep step;
    step.kind = r.Enum("kind", TweenAnimationKinds, step.kind);
    step.value = r.Vec3("value", step.value);
    step.duration = NonNegativeFloat(r, "duration", step.duration);
    step.vibrato = IntInRange(r, "vibrato", step.vibrato, 0, 100);
    step.elasticity = r.Float("elasticity", step.elasticity);
    if (r.Has("ease")) {
      Engine::AssetValue ease = r.Field("ease");
      auto parsed = Engine::ParseEase(ease.AsString());
      // An unknown name has to stop the read here, because the next line dereferences the parsed
      // result.
      if (!parsed) ease.Fail("unknown easing curve \"" + ease.AsString() + "\"");
      step.ease = *parsed;
    }
    step.delay = NonNegativeFloat(r, "delay", step.delay);
    step.relative = r.Bool("relative", step.relative);
    steps.push_back(step);
  });
  return steps;
}

// `tuning` must come in filled: each field falls back to the value it already holds. This is what
// lets a placement override single fields of the base.
void ReadCharacterTuning(Engine::AssetReader& reader, CharacterTuning& tuning) {
  tuning.inputSensitivity = reader.Float("inputSensitivity", tuning.inputSensitivity);
  tuning.lerpSpeed = NonNegativeFloat(reader, "lerpSpeed", tuning.lerpSpeed);
  tuning.platformLimits = reader.Vec2("platformLimits", tuning.platformLimits);
  // Equal limits pass. As the test is negated, a NaN in either limit fails.
  if (!(tuning.platformLimits.x <= tuning.platformLimits.y)) {
    reader.Fail("platformLimits", "the left limit (x) must not lie right of the right limit (y)");
  }
  tuning.moveForwardSpeed = reader.Float("moveForwardSpeed", tuning.moveForwardSpeed);
  tuning.ballTemplate = NonEmptyString(reader, "ballTemplate", tuning.ballTemplate);
  // At least one ball, so a character can't be configured to start with an empty queue.
  tuning.startStackSize = IntInRange(reader, "startStackSize", tuning.startStackSize, 1, 100);
  tuning.diffBetweenEachBall = reader.Float("diffBetweenEachBall", tuning.diffBetweenEachBall);
  tuning.diffFromStart = reader.Float("diffFromStart", tuning.diffFromStart);
  tuning.queueLerpSpeed = reader.Float("queueLerpSpeed", tuning.queueLerpSpeed);
  // Kept within 0 to 1, both included, unlike lerpSpeed above, which may be any value from 0 up.
  if (!(tuning.queueLerpSpeed >= 0.0f && tuning.queueLerpSpeed <= 1.0f)) reader.Fail("queueLerpSpeed", "must lie between 0 and 1");
  tuning.ballSpawnPosition = reader.Vec3("ballSpawnPosition", tuning.ballSpawnPosition);
  tuning.minTilt = reader.Float("minTilt", tuning.minTilt);
  tuning.maxTilt = reader.Float("maxTilt", tuning.maxTilt);
  // Both angles are read first and then checked in one loop, each reported under its own field
  // name.
  for (auto [field, value] : {std::pair<const char*, float>{"minTilt", tuning.minTilt}, {"maxTilt", tuning.maxTilt}}) {
    if (!(value >= 0.0f && value <= 180.0f)) reader.Fail(field, "must lie between 0 and 180 degrees");
  }
  tuning.angularLerpSpeed = NonNegativeFloat(reader, "angularLerpSpeed", tuning.angularLerpSpeed);
  tuning.minTiltDuration = NonNegativeFloat(reader, "minTiltDuration", tuning.minTiltDuration);
  // Only names are stored. They become a layer mask in the builder, since that needs a world and
  // none is at hand while reading.
  tuning.unbreakableGroundLayers = reader.Array<std::string>("unbreakableGroundLayers", tuning.unbreakableGroundLayers);
  tuning.colliderSize = reader.Vec3("colliderSize", tuning.colliderSize);
  tuning.bodyColor = ReadColor(reader, "bodyColor", tuning.bodyColor);
  tuning.inputSortOrder = reader.Int("inputSortOrder", tuning.inputSortOrder);
}

void ReadThrowableBallTuning(Engine::AssetReader& reader, ThrowableBallTuning& tuning) {
  tuning.speed = reader.Float("speed", tuning.speed);
  tuning.disappearTime = NonNegativeFloat(reader, "disappearTime", tuning.disappearTime);
  tuning.unbreakableGroundLayers = reader.Array<std::string>("unbreakableGroundLayers", tuning.unbreakableGroundLayers);
  tuning.mass = PositiveFloat(reader, "mass", tuning.mass);
  tuning.color = ReadColor(reader, "color", tuning.color);
  tuning.coreScale = PositiveFloat(reader, "coreScale", tuning.coreScale);
  // Read only when present: the step reader returns a new list, so calling it for a missing field
  // could wipe the base animation. An empty list in the data does clear it, and the builder then
  // adds no tween component.
  if (reader.Has("sphereAnimation")) tuning.sphereAnimation = ReadTweenAnimationSteps(reader, "sphereAnimation");
  tuning.labelColor = ReadColor(reader, "labelColor", tuning.labelColor);
  tuning.labelFontSize = PositiveFloat(reader, "labelFontSize", tuning.labelFontSize);
  tuning.labelHeight = reader.Float("labelHeight", tuning.labelHeight);
  tuning.rollClip = reader.String("rollClip", tuning.rollClip);
  tuning.throwClip = reader.String("throwClip", tuning.throwClip);
  tuning.fractionShells = IntInRange(reader, "fractionShells", tuning.fractionShells, 1, 10);
  // Zero is allowed and gives shells without parts. The two limits together cap a ball at 10 *
  // 1000 = 10,000 parts.
  tuning.partsPerShell = IntInRange(reader, "partsPerShell", tuning.partsPerShell, 0, 1000);
  tuning.partSize = PositiveFloat(reader, "partSize", tuning.partSize);
  tuning.plinkoBallCount = IntInRange(reader, "plinkoBallCount", tuning.plinkoBallCount, 0, 1000);
  tuning.plinkoBallTemplate = NonEmptyString(reader, "plinkoBallTemplate", tuning.plinkoBallTemplate);
}

void ReadCollectibleBallTuning(Engine::AssetReader& reader, CollectibleBallTuning& tuning) {
  tuning.level = reader.Float("level", tuning.level);
  tuning.diameter = PositiveFloat(reader, "diameter", tuning.diameter);
  tuning.color = ReadColor(reader, "color", tuning.color);
  tuning.labelColor = ReadColor(reader, "labelColor", tuning.labelColor);
  tuning.labelFontSize = PositiveFloat(reader, "labelFontSize", tuning.labelFontSize);
  tuning.labelHeight = reader.Float("labelHeight", tuning.labelHeight);
  // Guarded like sphereAnimation, so a placement that doesn't mention the hit animation keeps the
  // base one.
  if (reader.Has("hitAnimation")) tuning.hitAnimation = ReadTweenAnimationSteps(reader, "hitAnimation");
}

void ReadTrackPlinkoBallTuning(Engine::AssetReader& reader, TrackPlinkoBallTuning& tuning) {
  tuning.diameter = PositiveFloat(reader, "diameter", tuning.diameter);
  tuning.color = ReadColor(reader, "color", tuning.color);
}

void ReadUnbreakableGroundTuning(Engine::AssetReader& reader, UnbreakableGroundTuning& tuning) {
  tuning.size = reader.Vec3("size", tuning.size);
  // One size feeds both the collider and the mesh scale, so a single flat axis is enough to fail:
  // (5, 0, 5) is refused.
  if (!(tuning.size.x > 0.0f && tuning.size.y > 0.0f && tuning.size.z > 0.0f)) reader.Fail("size", "must be positive on every axis");
  tuning.color = ReadColor(reader, "color", tuning.color);
}

void ReadBallTesterTuning(Engine::AssetReader& reader, BallTesterTuning& tuning) {
  tuning.ballTemplate = NonEmptyString(reader, "ballTemplate", tuning.ballTemplate);
  tuning.finalDistance = reader.Float("finalDistance", tuning.finalDistance);
  tuning.finalPower = reader.Float("finalPower", tuning.finalPower);
}

// Makes the templates known by name; nothing is built until one is placed. The `base` tunings are
// copied during the call and need not outlive it.
void RegisterRunnerTemplates(Engine::TemplateRegistry& templates, const RunnerTemplateTunings& base) {
  RegisterTuned<CharacterTuning>(templates, RunnerTemplateNames::Character, base.character, &ReadCharacterTuning,
                                 [](World& w, Transform* p, const CharacterTuning& t) -> GameObject& {
                                   // A template hands back a single object, so the other pointers
                                   // in CharacterObjects are dropped. Code that needs them calls
                                   // BuildCharacter directly.
                                   return *BuildCharacter(w, p, t).root;
                                 });
  RegisterTuned<ThrowableBallTuning>(templates, RunnerTemplateNames::ThrowableBall, base.ball, &ReadThrowableBallTuning,
                                     [](World& w, Transform* p, const ThrowableBallTuning& t) -> GameObject& {
                                       return BuildThrowableBall(w, p, t).gameObject();
                                     });
  RegisterTuned<CollectibleBallTuning>(templates, RunnerTemplateNames::CollectibleBall, base.pickup,
                                       &ReadCollectibleBallTuning,
                                       [](World& w, Transform* p, const CollectibleBallTuning& t) -> GameObject& {
                                         return BuildCollectibleBall(w, p, t).gameObject();
                                       });
  // A plain track ball; the plinko bonus, registered after the runner, replaces it with its own.
  RegisterTuned<TrackPlinkoBallTuning>(templates, RunnerTemplateNames::TrackPlinkoBall, base.plinkoBall,
                                       &ReadTrackPlinkoBallTuning, &BuildTrackPlinkoBall);
  RegisterTuned<UnbreakableGroundTuning>(templates, RunnerTemplateNames::UnbreakableGround, base.ground,
                                         &ReadUnbreakableGroundTuning, &BuildUnbreakableGround);
  RegisterTuned<BallTesterTuning>(templates, RunnerTemplateNames::BallTester, base.tester, &ReadBallTesterTuning,
                                  [](World& w, Transform* p, const BallTesterTuning& t) -> GameObject& {
                                    // The tester has no builder function of its own, so this
                                    // lambda opens the scope that the other templates get inside
                                    // theirs.
                                    World::BuildScope scope(w);
                                    GameObject& go = w.CreateGameObject(RunnerTemplateNames::BallTester, p);
                                    auto& tester = go.AddComponent<BallTester>();
                                    tester._ball.templateName = t.ballTemplate;
                                    tester.FinalDistance = t.finalDistance;
                                    tester.FinalPower = t.finalPower;
                                    return go;
                                  });
  // Registered without tuning, so placements have no fields to read. The sort order is
  // CharacterTuning's built-in default, not the one in base.character.
  templates.Register(RunnerTemplateNames::RunnerInput, [](World& w, Transform* p) -> GameObject& {
    // The builder returns the handler on the play area; its parent is the canvas root, which is
    // the object a placement should get.
    return BuildRunnerInput(w, p, CharacterTuning{}.inputSortOrder).gameObject().transform().parent()->gameObject();
  });
}

}  // namespace Zephlark::Game
