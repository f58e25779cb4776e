/*
 * Builds the bonus's smaller objects part by part and registers a builder for each template name,
 * so that other code can create them by name. A registration with settings pairs a reader, which
 * overlays an asset's fields on the tuning's defaults, with a builder that takes the world, the
 * parent and that tuning and returns the new root object. The board goes through the same
 * registration but is built by BuildPlinkoBoard. The builders keep no state between calls apart
 * from the materials they share.
 */
#include "game/plinko/plinko_templates.h"

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/drag_translate.h"
#include "engine/standins/draggable.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/standins/text_label_3d.h"
#include "game/plinko/finish_line.h"
#include "game/plinko/grinder.h"
#include "game/plinko/money_giver.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_finish_line.h"
#include "game/plinko/plinko_layers.h"
#include "game/plinko/plinko_sack.h"

namespace Zephlark::Game {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::World;

// Each material is made once and the same pointer goes to the renderers built here. The pointer is
// const but the material is not, so recolour one object by giving it another material rather than
// by editing these.
const auto kBallMaterial = std::make_shared<Engine::Material>("PlinkoBall", Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
const auto kSackMaterial = std::make_shared<Engine::Material>("PlinkoSack", Engine::Color(0.8f, 0.62f, 0.38f, 1.0f));
const auto kFinishMaterial = std::make_shared<Engine::Material>("FinishLine", Engine::Color(0.1f, 0.1f, 0.12f, 1.0f));
const auto kGrinderMaterial = std::make_shared<Engine::Material>("Grinder", Engine::Color(0.55f, 0.58f, 0.65f, 1.0f));

// Raw registrations hand their builder the base tuning type; this recovers the concrete one. A
// tuning of another type gives T's defaults instead of failing. The defaults are static so that
// the returned reference outlives the call.
template <class T>
const T& TuningOr(const Engine::TemplateTuning& tuning) {
  static const T defaults;
  const auto* typed = dynamic_cast<const T*>(&tuning);
  return typed ? *typed : defaults;
}

GameObject& BuildBoardBall(World& world, Transform* parent, const PlinkoBoardBallTuning& t) {
  GameObject& ball = world.CreateGameObject(PlinkoTemplateNames::BoardBall, parent);
  ball.SetLayer(PlinkoLayers::Ball);
  // The unit sphere mesh and a collider of radius 0.5, both scaled to the ball's size.
  ball.transform().SetLocalScale(glm::vec3(t.radius * 2.0f));
  // With the default radius of 0.1 the scale is 0.2, and 0.5 * 0.2 gives back 0.1. Putting
  // t.radius here as well would apply the size twice.
  auto& collider = ball.AddComponent<Engine::SphereCollider>(0.5f);
  collider.SetBounciness(t.bounciness);
  collider.SetFriction(t.friction);
  auto& body = ball.AddComponent<Engine::Rigidbody>();
  // Kept in the board's plane, turning only about the axis facing the camera.
  body.constraints = Engine::RigidbodyConstraints::FreezePositionZ | Engine::RigidbodyConstraints::FreezeRotationX |
                     Engine::RigidbodyConstraints::FreezeRotationY;
  ball.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Sphere, kBallMaterial);
  ball.AddComponent<PlinkoBall>();
  return ball;
}

// PlinkoSack has to sit on the root: a slot looks for it there after instantiating the template,
// and destroys the object when it is missing.
GameObject& BuildSack(World& world, Transform* parent, const PlinkoSackTuning& t) {
  GameObject& sack = world.CreateGameObject(PlinkoTemplateNames::Sack, parent);
  sack.SetLayer(PlinkoLayers::Sack);
  sack.AddComponent<Engine::BoxCollider>(t.size).SetIsTrigger(true);
  auto& select = sack.AddComponent<Engine::Draggable>();
  select.planeNormal = {0.0f, 0.0f, 1.0f};  // dragged across the board's face
  // Added now but switched off, like the DragTranslate below, so the sack cannot be dragged until
  // both are enabled.
  select.SetEnabled(false);
  sack.AddComponent<Engine::DragTranslate>().SetEnabled(false);
  sack.AddComponent<Engine::AudioSource>("sack_catch");
  GameObject& visual = world.CreateGameObject("Visual", &sack.transform());
  // Only the child is scaled. The trigger on the root keeps the full t.size, and the label, a
  // sibling of this child, is not stretched with the mesh.
  visual.transform().SetLocalScale(t.size * glm::vec3(1.0f, 1.0f, 0.8f));
  // A round bag tied at the top; the multiplier sits big on its belly.
  visual.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Sack, kSackMaterial);
  GameObject& label = world.CreateGameObject("Multiplier", &sack.transform());
  // The 0.4 is half of the visual's 0.8 depth factor, and the extra 0.02 keeps the text in front
  // of the bag. For the default depth of 0.6 that is -0.24 - 0.02 = -0.26.
  label.transform().SetLocalPosition({0.0f, -t.size.y * 0.14f, -t.size.z * 0.4f - 0.02f});
  auto& text = label.AddComponent<Engine::TextLabel3D>("x 1");
  text.fontSize = t.size.y * 0.72f;
  text.color = Engine::Color::White();
  sack.AddComponent<PlinkoSack>().multiplierTMP = Engine::Handle<Engine::TextLabel3D>(text);
  return sack;
}

// Carried by a thrown ball, hidden until the grinder releases it; the collector's trigger finds it.
GameObject& BuildTrackBall(World& world, Transform* parent) {
  GameObject& ball = world.CreateGameObject(PlinkoTemplateNames::TrackBall, parent);
  ball.transform().SetLocalScale(glm::vec3(0.16f));
  ball.AddComponent<Engine::SphereCollider>(0.5f).SetIsTrigger(true);
  // Kinematic, so gravity and collisions do not move it while it is carried.
  ball.AddComponent<Engine::Rigidbody>().isKinematic = true;
  // The grinder recolours it by its value, with the shared material of that depth colour.
  ball.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Sphere, kBallMaterial);
  ball.AddComponent<PlinkoBall>();
  return ball;
}

struct GrinderTuning {
  std::vector<std::string> playerLayers{"Player"};
  float distanceZ = -4.0f;
  glm::vec3 scale{3.0f, 2.0f, 1.0f};
  glm::vec3 size{5.0f, 1.2f, 1.0f};  // the grinding trigger across the track
};

GameObject& BuildGrinder(World& world, Transform* parent, const GrinderTuning& t) {
  GameObject& go = world.CreateGameObject(PlinkoTemplateNames::Grinder, parent);
  // Raised by half its height so that the box stands on the object's origin: the default height of
  // 1.2 puts the centre at 0.6 and the box from 0 to 1.2. The visual below uses the same centre
  // and size, so change them together.
  go.AddComponent<Engine::BoxCollider>(t.size, glm::vec3(0.0f, t.size.y * 0.5f, 0.0f)).SetIsTrigger(true);
  go.AddComponent<Engine::AudioSource>("grinder");
  GameObject& visual = world.CreateGameObject("Visual", &go.transform());
  visual.transform().SetLocalPosition({0.0f, t.size.y * 0.5f, 0.0f});
  visual.transform().SetLocalScale(t.size);
  visual.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube, kGrinderMaterial);
  auto& grinder = go.AddComponent<Grinder>();
  Engine::LayerMask mask;
  for (const std::string& name : t.playerLayers) {
    int layer = Engine::LayerMask::NameToLayer(name);
    // Names are resolved when the grinder is built. An unknown one gives a negative index, which
    // cannot become a mask bit, so it is skipped and the remaining names still count.
    if (layer < 0) {
      world.log().Warning("Grinder: no layer is named '" + name + "'; the character is not looked for there");
      continue;
    }
    mask = mask | Engine::LayerMask::Of(layer);
  }
  grinder.playerLayer = mask;
  grinder.distanceZ = t.distanceZ;
  // Only handed to the component; the grinder's own transform is not scaled here.
  grinder.scale = t.scale;
  return go;
}

// A thin band across the track that the character and thrown balls pass through.
GameObject& LineObject(World& world, Transform* parent, const char* name) {
  // The trigger reaches from the ground to a height of 2 and is 6 wide, half a unit past the
  // 5-wide painted band on each side. The band is 0.02 thick and centred at 0.01, so it rests on
  // the ground. Callers add the component that reacts to a crossing.
  GameObject& go = world.CreateGameObject(name, parent);
  go.AddComponent<Engine::BoxCollider>(glm::vec3(6.0f, 2.0f, 0.4f), glm::vec3(0.0f, 1.0f, 0.0f)).SetIsTrigger(true);
  GameObject& visual = world.CreateGameObject("Visual", &go.transform());
  visual.transform().SetLocalPosition({0.0f, 0.01f, 0.0f});
  visual.transform().SetLocalScale({5.0f, 0.02f, 0.4f});
  visual.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube, kFinishMaterial);
  return go;
}

}  // namespace

void RegisterPlinkoTemplates(Engine::TemplateRegistry& templates) {
  templates.Register<PlinkoBoardTuning>(
      PlinkoTemplateNames::Board,
      [](Engine::AssetReader& reader, PlinkoBoardTuning& t) {
        // The layout is optional: without one the tuning keeps its default shape. The shape is
        // copied into the tuning.
        if (auto* layout = reader.OptionalReference<PlinkoBoardLayout>("layout")) t.shape = layout->shape;
        t.withMoneySaving = reader.Bool("withMoneySaving", t.withMoneySaving);
      },
      [](World& world, Transform* parent, const PlinkoBoardTuning& t) -> GameObject& {
        // Only the root is passed on; the other pointers in the result are dropped with the
        // temporary.
        return *BuildPlinkoBoard(world, parent, t).root;
      });

  // Registered raw because this tuning derives from TemplateTuning itself, so code that
  // instantiates the template can pass its own PlinkoBoardBallTuning without an asset.
  templates.RegisterRaw(
      PlinkoTemplateNames::BoardBall,
      [](Engine::AssetReader& reader) -> std::unique_ptr<Engine::TemplateTuning> {
        auto t = std::make_unique<PlinkoBoardBallTuning>();
        // The current value is passed as the fallback, so a field the asset leaves out keeps the
        // struct's default.
        t->radius = reader.Float("radius", t->radius);
        t->bounciness = reader.Float("bounciness", t->bounciness);
        t->friction = reader.Float("friction", t->friction);
        return t;
      },
      [](World& world, Transform* parent, const Engine::TemplateTuning& tuning) -> GameObject& {
        return BuildBoardBall(world, parent, TuningOr<PlinkoBoardBallTuning>(tuning));
      });

  templates.RegisterRaw(
      PlinkoTemplateNames::Sack,
      [](Engine::AssetReader& reader) -> std::unique_ptr<Engine::TemplateTuning> {
        auto t = std::make_unique<PlinkoSackTuning>();
        t->size = reader.Vec3("size", t->size);
        return t;
      },
      [](World& world, Transform* parent, const Engine::TemplateTuning& tuning) -> GameObject& {
        // Slots pass the tuning held by the board's PlinkoSettings through here.
        return BuildSack(world, parent, TuningOr<PlinkoSackTuning>(tuning));
      });

  templates.Register(PlinkoTemplateNames::TrackBall, BuildTrackBall);

  templates.Register<GrinderTuning>(
      PlinkoTemplateNames::Grinder,
      [](Engine::AssetReader& reader, GrinderTuning& t) {
        t.playerLayers = reader.Array<std::string>("playerLayers", t.playerLayers);
        t.distanceZ = reader.Float("distanceZ", t.distanceZ);
        t.scale = reader.Vec3("scale", t.scale);
        t.size = reader.Vec3("size", t.size);
      },
      BuildGrinder);

  // Both finish lines share the same band and trigger and differ only in their component:
  // Plinko::FinishLine here, the plain FinishLine in the next registration. The names are easy to
  // mix up.
  templates.Register(PlinkoTemplateNames::PlinkoFinishLine, [](World& world, Transform* parent) -> GameObject& {
    GameObject& go = LineObject(world, parent, PlinkoTemplateNames::PlinkoFinishLine);
    go.AddComponent<Plinko::FinishLine>();
    return go;
  });
  templates.Register(PlinkoTemplateNames::FinishLine, [](World& world, Transform* parent) -> GameObject& {
    GameObject& go = LineObject(world, parent, PlinkoTemplateNames::FinishLine);
    go.AddComponent<FinishLine>();
    return go;
  });

  // An asset without "amount" leaves the giver at 0.
  struct MoneyGiverTuning {
    float amount = 0.0f;
  };
  templates.Register<MoneyGiverTuning>(
      PlinkoTemplateNames::MoneyGiver,
      [](Engine::AssetReader& reader, MoneyGiverTuning& t) { t.amount = reader.Float("amount", t.amount); },
      [](World& world, Transform* parent, const MoneyGiverTuning& t) -> GameObject& {
        GameObject& go = world.CreateGameObject(PlinkoTemplateNames::MoneyGiver, parent);
        go.AddComponent<MoneyGiver>().amount = t.amount;
        return go;
      });
}

}  // namespace Zephlark::Game
