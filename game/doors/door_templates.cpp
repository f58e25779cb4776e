/*
 * Turns level-file tuning into door, gate and collectible objects. Each template has a reader,
 * which checks the file's fields into a tuning struct, and a builder, which makes the object tree
 * from that struct; RegisterDoorTemplates pairs them under the template's name. A builder creates
 * the root first, adds children in the root's local space, and wires the components to each other
 * by pointer or handle, so a part is built before whatever refers to it. For a door that order is
 * look, feedback, holes, the lids that need the holes' controllers, then the optional lane.
 * Callbacks hold handles rather than references, because the part they act on may be gone when
 * they fire.
 */
#include "game/doors/door_templates.h"

#include <algorithm>
#include <limits>

#include "engine/physics/rigidbody.h"
#include "engine/standins/animator.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/floating_numbers.h"
#include "engine/standins/text_label_3d.h"
#include "framework/core/orlimo_exception.h"
#include "game/doors/door.h"
#include "game/doors/door_data.h"
#include "game/doors/door_enter.h"
#include "game/doors/door_exit.h"
#include "game/doors/door_flash.h"
#include "game/doors/door_pass_feedback.h"
#include "game/doors/door_visual.h"
#include "game/doors/filling_collectible.h"
#include "game/doors/filling_gate.h"
#include "game/doors/gate_sealer.h"
#include "game/doors/grid_modify_blocker.h"
#include "game/doors/hole_controller.h"
#include "game/doors/hole_manager.h"
#include "game/doors/thrown_ball_hit_trigger.h"
#include "game/doors/upgrade_gate.h"
#include "game/runner/props/prop_parts.h"
#include "game/runner/runner_layers.h"

namespace Zephlark::Game {

namespace {

using Engine::AssetReader;
using Engine::GameObject;
using Engine::Transform;
using Engine::World;
namespace Parts = PropParts;

constexpr float DoorHeight = 3.0f;
constexpr float GateHeight = 2.5f;
constexpr float FrameThickness = 0.2f;
constexpr float LidThickness = 0.2f;
constexpr float LidTop = 0.02f;  // just above the track's surface
constexpr float LaneMargin = 0.4f;  // half the character's width: how far inside the frame it may steer
constexpr Engine::Color White{1.0f, 1.0f, 1.0f};
constexpr Engine::Color Translucent{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Engine::Color HoleColor{0.08f, 0.08f, 0.1f};
constexpr Engine::Color LidColor{0.55f, 0.57f, 0.6f};
constexpr float LaneEntryDistance = 2.0f;  // how far ahead of the frame a lane begins
// The drawn edges reach 4 units ahead of the frame and the lane's entry trigger sits at 2, so a
// runner sees the lane for 2 units before it claims them.
constexpr float DividerLength = 4.0f;
constexpr float DividerWidth = 0.12f;
constexpr float DividerHeight = 0.25f;
constexpr Engine::Color DividerColor{1.0f, 1.0f, 1.0f};

// The spellings a level file may use for a hole's "size"; any other word is refused while the
// level loads. They are separate from the object names HoleName gives.
constexpr Engine::EnumName<HoleSizeType> HoleSizeNames[] = {
    {"Small", HoleSizeType::Small}, {"Medium", HoleSizeType::Medium}, {"Big", HoleSizeType::Big}};

// Names the hole's object under "Holes", where it can be found by a path such as
// "Holes/SmallHole". The name depends on the size alone, so two small holes in one door share it.
const char* HoleName(HoleSizeType size) {
  switch (size) {
    case HoleSizeType::Big: return "BigHole";
    case HoleSizeType::Medium: return "MediumHole";
    default: return "SmallHole";
  }
}

// Shared by the templates that have a width. An absent field takes the fallback, which goes
// through the same check.
float ReadWidth(AssetReader& r, float fallback) {
  const float width = r.Float("width", fallback);
  // Written as a negated comparison so that a NaN, which compares false with everything, fails
  // along with zero and negative widths.
  if (!(width > 0.0f)) r.Fail("width", "must be above 0");
  return width;
}

Engine::TextLabel3D& Label(World& world, Transform& parent, const char* name, const glm::vec3& at, float fontSize) {
  GameObject& go = Parts::Child(world, &parent, name, at);
  auto& label = go.AddComponent<Engine::TextLabel3D>();
  label.fontSize = fontSize;
  return label;
}

// ---- door ----

HoleController& BuildHole(World& world, Transform& holder, const HolePlacement& placement) {
  GameObject& hole = Parts::Child(world, &holder, HoleName(placement.size), placement.position);
  // One diameter sizes the trigger here, the drawn disc below and, through BuildLids, the lid
  // slab, so the three stay in step.
  const float d = HoleDiameter(placement.size);
  // Deep enough to meet a ball rolling on the track whatever its size.
  Parts::Trigger(hole, {d, 1.5f, d}, {0.0f, 0.25f, 0.0f});
  // The flattening scale goes on a child: on the hole itself it would squash the trigger too. The
  // disc is lifted by 0.01 so that it doesn't coincide with the track's surface.
  GameObject& mesh = Parts::Child(world, &hole.transform(), "Mesh", {0.0f, 0.01f, 0.0f}, {d, 0.01f, d});
  auto& renderer = Parts::Mesh(mesh, Engine::MeshKind::Cylinder, HoleColor);
  auto& animator = hole.AddComponent<Engine::Animator>();
  animator.AddState("Open");
  animator.AddState("Closed");
  animator.AddTransition("Open", "Close", "Closed");
  // The closed look: the lid covers the hole. Its own material is taken now, with the level,
  // so closing it in play only changes a colour.
  renderer.material();
  const Engine::Handle<Engine::MeshRenderer> look(&renderer);
  // The colour follows the animator's state instead of the call that closes the hole, so whatever
  // brings it to "Closed" gets the lid's look. The handle gives null once the renderer is gone,
  // and the change is then skipped.
  animator.stateChanged().Add([look](const std::string& state) {
    if (Engine::MeshRenderer* r = look.Get(); r && state == "Closed") r->material().SetColor(LidColor);
  });
  auto& controller = hole.AddComponent<HoleController>();
  controller.holeSizeType = placement.size;
  return controller;
}

// Lays one slab over all the holes by growing a box around their circles. With the default holes,
// z runs from -7 - 0.45 = -7.45 to -3 + 0.85 = -2.15, so the slab is 5.3 long and centred at z =
// -4.8. Its controllers must belong to the same holes, since the blocker works on those.
void BuildLids(World& world, Transform& door, float width, const std::vector<HolePlacement>& holes,
               const std::vector<Engine::Handle<HoleController>>& controllers) {
  // Without holes the limits below would keep their extreme starting values and give a meaningless
  // slab.
  if (holes.empty()) return;
  float minZ = std::numeric_limits<float>::max(), maxZ = std::numeric_limits<float>::lowest();
  float halfX = width * 0.5f;
  for (const HolePlacement& h : holes) {
    const float r = HoleDiameter(h.size) * 0.5f;
    minZ = std::min(minZ, h.position.z - r);
    maxZ = std::max(maxZ, h.position.z + r);
    // The slab is centred on the door's x, so the farthest side counts for both: a big hole at x =
    // 1 needs 1 + 0.85 = 1.85 each way, wider than the 1.2 of a default door. It is never narrower
    // than the door.
    halfX = std::max(halfX, std::abs(h.position.x) + r);
  }
  // A thin slab just above the track on the unbreakable-ground layer: the thrown balls' ground
  // rays meet it, so they roll over it without digging, and the character's trigger meets it.
  GameObject& lids = Parts::Child(world, &door, "Lids", {0.0f, 0.0f, (minZ + maxZ) * 0.5f});
  const int layer = RunnerLayers::UnbreakableGround(world);
  // A negative index can't be assigned as a layer; the slab then stays on the layer it was created
  // with.
  if (layer >= 0) lids.SetLayer(layer);
  // The centre sits half a thickness below LidTop: -0.08, so the slab spans y from -0.18 to 0.02
  // and only its top 0.02 rises above the track.
  Parts::Trigger(lids, {halfX * 2.0f, LidThickness, maxZ - minZ}, {0.0f, LidTop - LidThickness * 0.5f, 0.0f});
  lids.AddComponent<GridModifyBlocker>().holeControllers = controllers;
}

void BuildLane(World& world, Transform& door, float width) {
  // Half the steering room: a 2.4 wide door gives 1.2 - 0.4 = 0.8, so the character's centre stays
  // within -0.8 ... 0.8 of the door's. At a width of 0.8 or less the clamp puts both markers on
  // the centre line instead of letting them swap sides.
  const float inner = std::max(width * 0.5f - LaneMargin, 0.0f);
  // Far enough ahead that a character claimed on the line between two doors is clear of the
  // neighbour's frame before it gets there.
  GameObject& enter = Parts::Child(world, &door, "DoorEnter", {0.0f, 0.0f, -LaneEntryDistance});
  Parts::Trigger(enter, {width, 2.0f, 0.3f}, {0.0f, 1.0f, 0.0f});
  GameObject& left = Parts::Child(world, &enter.transform(), "Left", {-inner, 0.0f, 0.0f});
  GameObject& right = Parts::Child(world, &enter.transform(), "Right", {inner, 0.0f, 0.0f});
  auto& doorEnter = enter.AddComponent<DoorEnter>();
  doorEnter.left = &left.transform();
  doorEnter.right = &right.transform();
  // Claiming uses the full half width, unlike the narrower steering limits: side-by-side doors
  // then cover the track between them without a gap, and a character near a shared line is claimed
  // first and steered inwards afterwards.
  doorEnter.claimHalfWidth = width * 0.5f;
  // The lane's edges, drawn on the track up to the frame: between two doors they make one
  // divider, so each lane reads as its own.
  for (const float side : {-1.0f, 1.0f}) {
    // Each edge is centred on the door's side line, so neighbours whose sides meet, such as 2.5
    // wide doors at x = -1.25 and 1.25, draw theirs in the same place.
    GameObject& edge = Parts::Child(world, &door, side < 0.0f ? "LaneEdgeLeft" : "LaneEdgeRight",
                                    {side * width * 0.5f, DividerHeight * 0.5f, -DividerLength * 0.5f},
                                    {DividerWidth, DividerHeight, DividerLength});
    Parts::Mesh(edge, Engine::MeshKind::Cube, DividerColor);
  }
  // Stands 1 unit behind the frame, so the steering limits are lifted only after the character has
  // passed between the posts.
  GameObject& exit = Parts::Child(world, &door, "DoorExit", {0.0f, 0.0f, 1.0f});
  Parts::Trigger(exit, {width, 2.0f, 0.3f}, {0.0f, 1.0f, 0.0f});
  exit.AddComponent<DoorExit>();
}

void BuildDoorLook(World& world, GameObject& root, float w) {
  Transform& t = root.transform();
  auto& visual = root.AddComponent<DoorVisual>();
  const float h = DoorHeight;
  struct Piece {
    const char* name;
    glm::vec3 at, size;
  };
  // The posts are centred on the door's sides and so stick out by half their thickness. The top
  // bar is one thickness wider than the door to end flush with them: 2.6 for a width of 2.4.
  const Piece frame[] = {{"FrameLeft", {-w * 0.5f, h * 0.5f, 0.0f}, {FrameThickness, h, 0.3f}},
                         {"FrameRight", {w * 0.5f, h * 0.5f, 0.0f}, {FrameThickness, h, 0.3f}},
                         {"FrameTop", {0.0f, h, 0.0f}, {w + FrameThickness, FrameThickness, 0.3f}}};
  for (const Piece& p : frame) {
    GameObject& part = Parts::Child(world, &t, p.name, p.at, p.size);
    visual.opaqueParts.emplace_back(&Parts::Mesh(part, Engine::MeshKind::Cube, White));
  }
  GameObject& panel = Parts::Child(world, &t, "Panel", {0.0f, h * 0.5f, 0.0f}, {w, h, 0.05f});
  visual.fadeBackgroundMesh = &Parts::Mesh(panel, Engine::MeshKind::Cube, Translucent);
  // One name readable from the start of the run and one big value.
  visual.headerTMP = &Label(world, t, "Header", {0.0f, h - 0.55f, -0.1f}, std::min(0.6f, w * 0.22f));
  // Readable from the start of the run: a little taller than the natural size would be there, as
  // far as the door's width allows.
  visual.headerTMP.Get()->minScreenShare = 0.017f;
  // Keeps the title between the posts, which take half a thickness on each side, with a little air
  // left: 2.4 - 0.3 = 2.1. It also bounds the enlargement that minScreenShare asks for.
  visual.headerTMP.Get()->maxWidth = w - FrameThickness * 1.5f;
  visual.increaseRateTMP = &Label(world, t, "IncreaseRate", {0.0f, h - 0.9f, -0.1f}, 0.3f);
  visual.showIncreaseRate = false;
  visual.shownValueTMP = &Label(world, t, "ShownValue", {0.0f, h * 0.42f, -0.1f}, 1.2f);
  // Header and icon are both built for every door; DoorVisual shows one of them according to the
  // door's kind.
  GameObject& icon = Parts::Child(world, &t, "Icon", {0.0f, h - 0.7f, -0.1f}, {0.7f, 0.7f, 1.0f});
  visual.SetSpriteRenderer(&Parts::Mesh(icon, Engine::MeshKind::Quad, White));
}

GameObject& BuildDoor(World& world, Transform* parent, const DoorTuning& t) {
  // Checked here as well as in ReadDoor, because a door placed without tuning arrives with the
  // default null kind. It comes before the root is created, so a refused door leaves no object
  // behind.
  if (!t.doorData) {
    throw Orlimo::OrlimoCommonException("A Door needs its \"doorData\": the asset path of one of the door kinds.");
  }
  GameObject& root = world.CreateGameObject(DoorTemplateNames::Door, parent);
  Parts::Trigger(root, {t.width, DoorHeight, 0.4f}, {0.0f, DoorHeight * 0.5f, 0.0f});
  auto& door = root.AddComponent<Door>();
  door.doorData = t.doorData;
  door.initialValue = t.initialValue;
  auto& sound = root.AddComponent<Engine::AudioSource>("door_hit");
  sound.clipLength = 0.15f;
  BuildDoorLook(world, root, t.width);
  auto& feedback = root.AddComponent<DoorPassFeedback>();
  root.AddComponent<DoorFlash>();
  auto& popups = root.AddComponent<Engine::FloatingNumbers>();
  popups.lifetime = 1.4f;
  popups.riseDistance = 1.6f;
  popups.fontSize = 0.9f;
  popups.reusesPopups = true;  // its one pop-up is made with the door (see DoorPassFeedback)
  feedback.popups = &popups;
  // The pass sound gets a child of its own, so the root carries a single AudioSource, the hit's,
  // and looking that up on the door stays unambiguous.
  GameObject& passSound = Parts::Child(world, &root.transform(), "PassSound", glm::vec3(0.0f));
  auto& passAudio = passSound.AddComponent<Engine::AudioSource>(DoorPassFeedback::GainClip);
  passAudio.clipLength = 0.2f;
  feedback.sound = &passAudio;

  GameObject& holder = Parts::Child(world, &root.transform(), "Holes", glm::vec3(0.0f));
  std::vector<Engine::Handle<HoleController>> controllers;
  // The handles are collected as the holes are made, because the lids need them to close exactly
  // these holes. An empty list still leaves the "Holes" object and its manager, but no lids.
  for (const HolePlacement& h : t.holes) controllers.emplace_back(&BuildHole(world, holder.transform(), h));
  root.AddComponent<HoleManager>().parent = &holder.transform();
  BuildLids(world, root.transform(), t.width, t.holes, controllers);
  if (t.lane) BuildLane(world, root.transform(), t.width);
  return root;
}

void ReadDoor(AssetReader& r, DoorTuning& t) {
  t.doorData = r.Reference<DoorData>("doorData");
  t.initialValue =
      r.FloatInRange("initialValue", t.initialValue, -DoorTuning::MaxInitialValue, DoorTuning::MaxInitialValue);
  t.width = ReadWidth(r, t.width);
  // A given list replaces the three default holes instead of adding to them, hence the clear. An
  // absent field keeps the defaults, and an empty list makes a door without holes.
  if (r.Has("holes")) {
    t.holes.clear();
    r.Records("holes", [&](AssetReader& h) {
      HolePlacement placement;
      placement.size = h.Enum("size", HoleSizeNames);
      placement.position = h.Vec3("position");
      t.holes.push_back(placement);
    });
  }
  t.lane = r.Bool("lane", t.lane);
}

// ---- gates ----

GameObject& BuildUpgradeGate(World& world, Transform* parent, const UpgradeGateTuning& t) {
  GameObject& root = world.CreateGameObject(DoorTemplateNames::UpgradeGate, parent);
  Transform& tr = root.transform();
  Parts::Trigger(root, {t.width, GateHeight, 0.3f}, {0.0f, GateHeight * 0.5f, 0.0f});
  auto& gate = root.AddComponent<UpgradeGate>();
  gate.upgradeName = t.upgradeName;
  gate.value = t.value;
  gate.valueChanger = t.valueChanger;
  GameObject& panel = Parts::Child(world, &tr, "Panel", {0.0f, GateHeight * 0.5f, 0.0f}, {t.width, GateHeight, 0.05f});
  gate.gateRenderers.emplace_back(&Parts::Mesh(panel, Engine::MeshKind::Cube, Translucent));
  gate.upgradeNameText = &Label(world, tr, "UpgradeName", {0.0f, GateHeight - 0.4f, -0.1f}, 0.35f);
  gate.valueText = &Label(world, tr, "Value", {0.0f, GateHeight * 0.55f, -0.1f}, 0.7f);
  gate.valueChangerText = &Label(world, tr, "ValueChanger", {0.0f, 0.5f, -0.1f}, 0.3f);

  // Stays empty for a gate without seals; the hit callback then finds no sealer and tells the gate
  // alone.
  Engine::Handle<GateSealer> sealerHandle;
  if (t.seals > 0) {
    GameObject& sealerObject = Parts::Child(world, &tr, "Sealer", {0.0f, GateHeight * 0.5f, -0.2f});
    auto& sealer = sealerObject.AddComponent<GateSealer>();
    sealer.sealObjectThrowForce = t.sealObjectThrowForce;
    const float pieceWidth = t.width / static_cast<float>(t.seals);
    for (int i = 0; i < t.seals; ++i) {
      // Centres piece i in its own equal slice. For a width of 2.4 and 3 seals the slices are 0.8
      // wide and the centres lie at -0.8, 0 and 0.8; each piece is drawn at 0.9 of its slice,
      // leaving gaps of 0.08.
      const float x = -t.width * 0.5f + (static_cast<float>(i) + 0.5f) * pieceWidth;
      GameObject& piece = Parts::Child(world, &sealerObject.transform(), "Seal" + std::to_string(i), {x, 0.0f, 0.0f},
                                       {pieceWidth * 0.9f, GateHeight, 0.1f});
      Parts::Mesh(piece, Engine::MeshKind::Cube, LidColor);
      sealer.sealObjects.emplace_back(&piece);
    }
    gate.gateSealer = &sealer;
    sealerHandle = &sealer;
  }

  // The gate takes the hit before its sealer does, so the hit that breaks the seal is not counted
  // on the gate.
  const Engine::Handle<UpgradeGate> gateHandle(&gate);
  root.AddComponent<ThrownBallHitTrigger>().onHit.Add([gateHandle, sealerHandle] {
    if (UpgradeGate* g = gateHandle.Get()) g->OnHit();
    if (GateSealer* s = sealerHandle.Get()) s->OnHit();
  });
  return root;
}

void ReadUpgradeGate(AssetReader& r, UpgradeGateTuning& t) {
  t.upgradeName = r.String("upgradeName", t.upgradeName);
  t.value = r.Float("value", t.value);
  t.valueChanger = r.Float("valueChanger", t.valueChanger);
  t.seals = r.Int("seals", t.seals);
  // Every seal becomes an object with its own mesh, so the count is bounded; 0 is valid and means
  // no sealer at all.
  if (t.seals < 0 || t.seals > 16) r.Fail("seals", "must be 0 ... 16");
  t.sealObjectThrowForce = r.Float("sealObjectThrowForce", t.sealObjectThrowForce);
  if (!(t.sealObjectThrowForce >= 1.0f)) r.Fail("sealObjectThrowForce", "must be 1 or more");
  t.width = ReadWidth(r, t.width);
}

GameObject& BuildFillingGate(World& world, Transform* parent, const FillingGateTuning& t) {
  GameObject& root = world.CreateGameObject(DoorTemplateNames::FillingGate, parent);
  Parts::Trigger(root, {t.width, DoorHeight, 0.5f}, {0.0f, DoorHeight * 0.5f, 0.0f});
  // The filler is a separate child so that its "Filling" animation is kept apart from the root,
  // which holds the trigger and the gate.
  GameObject& filler = Parts::Child(world, &root.transform(), "Filler", {0.0f, DoorHeight * 0.5f, 0.0f},
                                    {t.width, DoorHeight, 0.1f});
  Parts::Mesh(filler, Engine::MeshKind::Cube, Engine::Color(0.2f, 0.6f, 1.0f, 0.6f));
  filler.AddComponent<Engine::Animator>().AddState("Filling");
  auto& gate = root.AddComponent<FillingGate>();
  gate.value = t.value;
  gate.fillerObject = &filler;
  return root;
}

void ReadFillingGate(AssetReader& r, FillingGateTuning& t) {
  t.value = r.Float("value", t.value);
  // Both ends are allowed and NaN is refused. The message spells the upper bound out, so it has to
  // change together with FillingGate::MaxValue.
  if (!(t.value >= 0.0f && t.value <= FillingGate::MaxValue)) r.Fail("value", "must be 0 ... 100");
  t.width = ReadWidth(r, t.width);
}

GameObject& BuildFillingCollectible(World& world, Transform* parent, const FillingCollectibleTuning& t) {
  GameObject& root = world.CreateGameObject(DoorTemplateNames::FillingCollectible, parent);
  Parts::Trigger(root, glm::vec3(0.8f), {0.0f, 0.4f, 0.0f});
  // Kinematic, so that moved by level content it meets the filling gates' static triggers.
  auto& body = root.AddComponent<Engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  // The sphere has the size and centre of the trigger box, and both rest on the object's origin:
  // 0.4 up with a half size of 0.4.
  GameObject& mesh = Parts::Child(world, &root.transform(), "Mesh", {0.0f, 0.4f, 0.0f}, glm::vec3(0.8f));
  Parts::Mesh(mesh, Engine::MeshKind::Sphere, Engine::Color(0.2f, 0.6f, 1.0f));
  auto& collectible = root.AddComponent<FillingCollectible>();
  collectible.maxFillValue = t.maxFillValue;
  collectible.fillValue = t.fillValue;
  collectible.fillValueText = &Label(world, root.transform(), "FillValue", {0.0f, 1.2f, 0.0f}, 0.4f);
  const Engine::Handle<FillingCollectible> handle(&collectible);
  root.AddComponent<ThrownBallHitTrigger>().onHit.Add([handle] {
    if (FillingCollectible* c = handle.Get()) c->OnHit();
  });
  return root;
}

void ReadFillingCollectible(AssetReader& r, FillingCollectibleTuning& t) {
  t.maxFillValue = r.Float("maxFillValue", t.maxFillValue);
  t.fillValue = r.Float("fillValue", t.fillValue);
}

}  // namespace

// The default branch serves Small and any value outside the enum, so the result is always a
// positive diameter.
float HoleDiameter(HoleSizeType size) {
  switch (size) {
    case HoleSizeType::Big: return 1.7f;
    case HoleSizeType::Medium: return 1.3f;
    default: return 0.9f;
  }
}

// The reader runs when a level file is loaded, so a bad field is reported then; the builder runs
// when the level is instantiated. The names used here are also the root objects' names, through
// the same constants.
void RegisterDoorTemplates(Engine::TemplateRegistry& templates) {
  templates.Register<DoorTuning>(DoorTemplateNames::Door, ReadDoor, BuildDoor);
  templates.Register<UpgradeGateTuning>(DoorTemplateNames::UpgradeGate, ReadUpgradeGate, BuildUpgradeGate);
  templates.Register<FillingGateTuning>(DoorTemplateNames::FillingGate, ReadFillingGate, BuildFillingGate);
  templates.Register<FillingCollectibleTuning>(DoorTemplateNames::FillingCollectible, ReadFillingCollectible,
                                               BuildFillingCollectible);
}

}  // namespace Zephlark::Game
