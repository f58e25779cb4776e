#include <algorithm>
#include <cmath>
#include <string>

#include "economy/level_money_save_controller.h"
#include "economy/saved_money.h"
#include "economy/upgrade_resource.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/standins/drop_target.h"
#include "engine/standins/feedback_player.h"
#include "engine/standins/floating_numbers.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/standins/text_label_3d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/screen_leave.h"
#include "game/plinko/add_sack_button.h"
#include "game/plinko/merge_out_of_bound.h"
#include "game/plinko/plinko_ball_destroyer.h"
#include "game/plinko/plinko_cylinders.h"
#include "game/plinko/plinko_drag_input.h"
#include "game/plinko/plinko_layers.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_merge_tutorial.h"
#include "game/plinko/plinko_money_view.h"
#include "game/plinko/plinko_sack.h"
#include "game/plinko/plinko_settings.h"
#include "game/plinko/plinko_slot.h"
#include "game/plinko/plinko_templates.h"
#include "game/plinko/sack_drag_feedback.h"
#include "game/plinko/show_on_merge_state.h"
#include "game/plinko/spawner_animation.h"

namespace Zephlark::Game {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::World;

// A light, playful board: lilac behind hot pink pegs, white walls, violet slot pads.
const auto kBoardColour = std::make_shared<Engine::Material>("PlinkoBoard", Engine::Color(0.72f, 0.66f, 1.0f, 1.0f));
const auto kWallColour = std::make_shared<Engine::Material>("PlinkoWall", Engine::Color(0.95f, 0.95f, 1.0f, 1.0f));
const auto kPegColour = std::make_shared<Engine::Material>("PlinkoPeg", Engine::Color(1.0f, 0.24f, 0.56f, 1.0f));
const auto kGlassColour = std::make_shared<Engine::Material>("PlinkoGlass", Engine::Color(0.70f, 0.90f, 1.0f, 0.35f));
// The board's own colour, a little darker ring by ring towards the middle: one soft shadow.
std::shared_ptr<Engine::Material> LiftShadowRing(float shade) {
  return std::make_shared<Engine::Material>("PlinkoLiftShadow",
                                            Engine::Color(0.72f * shade, 0.66f * shade, 1.0f * shade, 1.0f));
}
const std::shared_ptr<Engine::Material> kLiftShadowRings[] = {LiftShadowRing(0.94f), LiftShadowRing(0.88f),
                                                              LiftShadowRing(0.82f), LiftShadowRing(0.77f)};
const auto kGateColour = std::make_shared<Engine::Material>("PlinkoGate", Engine::Color(0.95f, 0.35f, 0.35f, 1.0f));
const auto kLockBody = std::make_shared<Engine::Material>("PlinkoLockBody", Engine::Color(1.0f, 0.78f, 0.2f, 1.0f));
const auto kLockShackle = std::make_shared<Engine::Material>("PlinkoLockShackle", Engine::Color(0.8f, 0.82f, 0.86f, 1.0f));
// A closed slot's label sits a little below the slot's centre and its lock above the label; the
// lock's shackle reaches a third of a unit over the lock's centre.
constexpr float SlotLabelY = -0.05f;
constexpr float LockAboveLabel = 0.75f;
constexpr float SlotLabelsTop = SlotLabelY + LockAboveLabel + 0.33f;
const auto kSlotColour = std::make_shared<Engine::Material>("PlinkoSlot", Engine::Color(0.45f, 0.32f, 0.88f, 1.0f));

// The position is relative to the parent, so a whole group moves with its holder. The layer is set
// on this object alone; visuals added below it through CreateGameObject are not given it here.
GameObject& Child(World& world, Transform& parent, const char* name, glm::vec3 localPosition, int layer) {
  GameObject& go = world.CreateGameObject(name, &parent);
  go.transform().SetLocalPosition(localPosition);
  go.SetLayer(layer);
  return go;
}

// A static box with its look on a child, so the collider keeps the object's unit scale.
GameObject& SolidBox(World& world, Transform& parent, const char* name, glm::vec3 at, glm::vec3 size,
                     const std::shared_ptr<Engine::Material>& look) {
  // The size goes to the collider and to the visual's scale, so what is seen matches what is hit.
  // Scaling the object itself would also scale whatever is hung below it.
  GameObject& go = Child(world, parent, name, at, PlinkoLayers::Board);
  go.AddComponent<Engine::BoxCollider>(size);
  GameObject& visual = world.CreateGameObject("Visual", &go.transform());
  visual.transform().SetLocalScale(size);
  visual.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube, look);
  return go;
}

// A trigger reports contact without pushing back, so balls pass into the catcher instead of
// bouncing off it. The centre shifts the box without moving the object, which the slots use to put
// theirs behind the sack.
Engine::BoxCollider& TriggerBox(GameObject& go, glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f)) {
  auto& box = go.AddComponent<Engine::BoxCollider>(size, centre);
  box.SetIsTrigger(true);
  return box;
}

// Both anchors are the same point, so the element does not stretch with its parent and sizeDelta
// is its full size. The position is measured from that anchor to the pivot.
GameObject& UiElement(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot,
                      glm::vec2 position, glm::vec2 size) {
  GameObject& go = world.CreateGameObject(name, &parent);
  auto& rect = go.AddComponent<Engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return go;
}

// Labels are placed from the centre of their parent. On the buy button the title covers y = 24 ±
// 25, or -1 to 49, and the cost y = -26 ± 23, or -49 to -3, so the two lines do not overlap.
Engine::Text& UiLabel(World& world, Transform& parent, const char* name, const std::string& text, int fontSize,
                      glm::vec2 position, glm::vec2 size) {
  auto& label = UiElement(world, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size).AddComponent<Engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = {1.0f, 1.0f, 1.0f, 1.0f};
  label.raycastTarget = false;  // presses belong to the button
  return label;
}

void BuildPegs(World& world, Transform& board, const PlinkoBoardShape& shape, PlinkoBoardObjects& out) {
  GameObject& holder = Child(world, board, "Pegs", glm::vec3(0.0f), PlinkoLayers::Board);
  const float half = shape.width * 0.5f - shape.pegSpacingX * 0.5f;
  for (int row = 0; row < shape.pegRows; ++row) {
    const float y = shape.pegTopY - static_cast<float>(row) * shape.pegSpacingY;
    const float shift = (row % 2) ? shape.pegSpacingX * 0.5f : 0.0f;
    for (float x = -half + shift; x <= half + 1e-4f; x += shape.pegSpacingX) {
      GameObject& peg = Child(world, holder.transform(), "Peg", {x, y, 0.0f}, PlinkoLayers::Board);
      peg.AddComponent<Engine::SphereCollider>(shape.pegRadius).SetBounciness(shape.pegBounciness);
      // A cylinder along z, seen end-on from the camera.
      GameObject& visual = world.CreateGameObject("Visual", &peg.transform());
      visual.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
      visual.transform().SetLocalScale({shape.pegRadius * 2.0f, 0.15f, shape.pegRadius * 2.0f});
      visual.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cylinder, kPegColour);
      auto& feedback = peg.AddComponent<Engine::FeedbackPlayer>();
      Engine::Feedback punch;
      punch.kind = Engine::FeedbackKind::PunchScale;
      punch.target = Engine::Handle<Transform>(visual.transform());
      punch.punch = glm::vec3(0.5f);
      punch.duration = 0.2f;
      feedback.feedbacks.push_back(punch);
      peg.AddComponent<PegFlash>();
      peg.AddComponent<PlinkoCylinders>();
      out.pegs.push_back(&peg);
    }
  }
}

SpawnerAnimation& BuildSpawner(World& world, Transform& board, const PlinkoBoardShape& shape, PlinkoBoardObjects& out) {
  GameObject& spawnerObject = Child(world, board, "BallSpawner", shape.spawnerPosition, PlinkoLayers::Board);
  auto& spawner = spawnerObject.AddComponent<SpawnerAnimation>();
  const float w = shape.glassWidth, h = shape.glassHeight, wall = 0.08f;
  // Balls appear at the spawner's position: the glass is built below and around it.
  GameObject& glass = Child(world, spawnerObject.transform(), "Glass", {0.0f, -h * 0.5f, 0.0f}, PlinkoLayers::Board);
  SolidBox(world, glass.transform(), "Left", {-(w + wall) * 0.5f, 0.0f, 0.0f}, {wall, h, 0.6f}, kGlassColour);
  SolidBox(world, glass.transform(), "Right", {(w + wall) * 0.5f, 0.0f, 0.0f}, {wall, h, 0.6f}, kGlassColour);
  GameObject& gate = SolidBox(world, glass.transform(), "Gate", {0.0f, -(h + wall) * 0.5f, 0.0f},
                              {w + 2.0f * wall, wall, 0.6f}, kGateColour);
  out.gate = &gate;
  SpawnerAnimationStep open;
  open.target = Engine::Handle<Transform>(gate.transform());
  // The lid draws back into itself like a shutter, so it opens without leaving the board (the
  // glass is nearly as wide as the board: there is no room beside it to slide into).
  open.kind = SpawnerAnimationKind::LocalScale;
  open.value = glm::vec3(0.001f, 1.0f, 1.0f);
  open.duration = shape.gateOpenSeconds;
  open.ease = Engine::Ease::InQuad;
  spawner.steps.push_back(open);
  return spawner;
}


// A padlock of boxes: a gold body and a grey shackle, read as "locked" at a glance.
void BuildLock(World& world, Transform& parent, glm::vec3 at) {
  GameObject& lock = world.CreateGameObject("Lock", &parent);
  lock.transform().SetLocalPosition(at);
  auto piece = [&](const char* name, glm::vec3 position, glm::vec3 size, const std::shared_ptr<Engine::Material>& colour) {
    GameObject& go = world.CreateGameObject(name, &lock.transform());
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(size);
    go.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube, colour);
  };
  piece("Body", {0.0f, 0.0f, 0.0f}, {0.34f, 0.26f, 0.12f}, kLockBody);
  piece("ShackleLeft", {-0.11f, 0.2f, 0.0f}, {0.05f, 0.2f, 0.06f}, kLockShackle);
  piece("ShackleRight", {0.11f, 0.2f, 0.0f}, {0.05f, 0.2f, 0.06f}, kLockShackle);
  piece("ShackleTop", {0.0f, 0.3f, 0.0f}, {0.27f, 0.05f, 0.06f}, kLockShackle);
}

void BuildSlots(World& world, Transform& board, const PlinkoBoardShape& shape, PlinkoBoardObjects& out) {
  GameObject& holder = Child(world, board, "Slots", {0.0f, shape.slotY, 0.0f}, PlinkoLayers::Slot);
  const size_t count = shape.slotOpenLevels.size();
  const float first = -0.5f * shape.slotSpacing * static_cast<float>(count > 0 ? count - 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    const float x = first + shape.slotSpacing * static_cast<float>(i);
    GameObject& slotObject = Child(world, holder.transform(), "Slot", {x, 0.0f, 0.0f}, PlinkoLayers::Slot);
    // Just behind the sack, so a ray finds the sack first and the slot under a dragged sack.
    TriggerBox(slotObject, {shape.slotSpacing * 0.96f, shape.sackSize.y + 0.3f, 0.1f}, {0.0f, 0.0f, 0.5f});
    slotObject.AddComponent<Engine::DropTarget>();
    GameObject& base = world.CreateGameObject("Base", &slotObject.transform());
    base.transform().SetLocalPosition({0.0f, -shape.sackSize.y * 0.5f - 0.05f, 0.3f});
    base.transform().SetLocalScale({shape.slotSpacing * 0.9f, 0.08f, 0.6f});
    base.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube, kSlotColour);
    // A closed slot shows a lock over "opens at" / "Lvl N": the level the slot opens at, not a
    // sack's level. The lock and its lines are hidden with the label when the slot is open.
    GameObject& label = world.CreateGameObject("LevelLabel", &slotObject.transform());
    label.transform().SetLocalPosition({0.0f, SlotLabelY, -0.1f});
    auto& text = label.AddComponent<Engine::TextLabel3D>();
    text.fontSize = 0.32f;
    text.color = {1.0f, 1.0f, 1.0f, 0.95f};
    GameObject& opensAt = world.CreateGameObject("OpensAt", &label.transform());
    opensAt.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    auto& opensAtText = opensAt.AddComponent<Engine::TextLabel3D>("opens at");
    opensAtText.fontSize = 0.2f;
    opensAtText.color = {1.0f, 1.0f, 1.0f, 0.8f};
    BuildLock(world, label.transform(), {0.0f, LockAboveLabel, 0.0f});
    GameObject& sackParent = world.CreateGameObject("SackParent", &slotObject.transform());
    auto& slot = slotObject.AddComponent<PlinkoSlot>();
    slot.openAtLevel = shape.slotOpenLevels[i];
    slot.levelTMP = Engine::Handle<Engine::TextLabel3D>(text);
    slot.sackParent = Engine::Handle<Transform>(sackParent.transform());
    out.slots.push_back(&slot);
  }
}

void BuildShop(World& world, GameObject& root, PlinkoBoardObjects& out) {
  GameObject& canvasObject = world.CreateGameObject("PlinkoShop", &root.transform());
  auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
  canvas.sortOrder = 5;
  GameObject& buttonObject =
      UiElement(world, canvasObject.transform(), "BuySackButton", {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 110.0f}, {380.0f, 130.0f});
  auto& image = buttonObject.AddComponent<Engine::Image>();
  image.color = {1.0f, 0.62f, 0.12f, 1.0f};
  auto& button = buttonObject.AddComponent<Engine::Button>();
  button.targetGraphic = &image;
  UiLabel(world, buttonObject.transform(), "Title", "BUY SACK", 40, {0.0f, 24.0f}, {360.0f, 50.0f});
  Engine::Text& cost = UiLabel(world, buttonObject.transform(), "Cost", "FREE", 36, {0.0f, -26.0f}, {360.0f, 46.0f});
  auto& add = buttonObject.AddComponent<AddSackButton>();
  add.costText = Engine::Handle<Engine::Text>(cost);
  cost.text.reserve(AddSackButton::CostTextRoom);  // its longest line is written in place
  add.ListenToButton(button);
  // It leaves with the success screen when NEXT is pressed.
  canvasObject.AddComponent<FadeOutOnNextLevel>().group = &canvasObject.AddComponent<Engine::CanvasGroup>();
  canvasObject.SetActive(false);  // shown from the merge state on
  root.AddComponent<ShowOnMergeState>().targets.emplace_back(canvasObject);
  out.shopCanvas = &canvasObject;
  out.buyButton = &button;
  out.addSackButton = &add;
  out.costText = &cost;
}

void BuildTutorial(World& world, GameObject& root, PlinkoBoardObjects& out) {
  GameObject& canvasObject = world.CreateGameObject("PlinkoTutorial", &root.transform());
  canvasObject.AddComponent<Engine::Canvas>().sortOrder = 20;
  canvasObject.AddComponent<FadeOutOnNextLevel>().group = &canvasObject.AddComponent<Engine::CanvasGroup>();
  // Placed by its local position from the bottom-left corner; the fingertip is the pivot.
  GameObject& hand =
      UiElement(world, canvasObject.transform(), "TutorialHand", {0.0f, 0.0f}, {0.25f, 1.0f}, {0.0f, 0.0f}, {90.0f, 120.0f});
  auto& image = hand.AddComponent<Engine::Image>();
  image.sprite = "tutorial_hand";
  image.color = {1.0f, 0.93f, 0.85f, 1.0f};
  image.raycastTarget = false;  // the finger must reach the sacks and the button under it
  hand.SetActive(false);
  auto& tutorial = canvasObject.AddComponent<PlinkoMergeTutorial>();
  tutorial.tutorialHandSprite = Engine::Handle<Transform>(hand.transform());
  out.tutorial = &tutorial;
  out.hand = &hand;
}

// Uses the first resource in the world that carries the saved money's name, so a second board
// shares the balance of the first. A new resource is built only when none is found.
Orlimo::UpgradeSystem::UpgradeResource& SavedMoneyFor(World& world, Transform& board) {
  for (auto* resource : world.FindObjectsOfType<Orlimo::UpgradeSystem::UpgradeResource>(true)) {
    if (resource->resourceName == SavedMoneyResourceName) return *resource;
  }
  return BuildSavedMoneyResource(world, 0.0f, &board);
}

}  // namespace

PlinkoBoardObjects BuildPlinkoBoard(World& world, Transform* parent, const PlinkoBoardTuning& tuning) {
  auto& templates = world.Service<Engine::TemplateRegistry>();
  if (!templates.Contains(PlinkoTemplateNames::BoardBall) || !templates.Contains(PlinkoTemplateNames::Sack)) {
    RegisterPlinkoTemplates(templates);
  }
  const PlinkoBoardShape& shape = tuning.shape;
  PlinkoLayers::Setup(world, shape.ballsCollide);

  World::BuildScope scope(world);
  PlinkoBoardObjects out;
  GameObject& root = world.CreateGameObject(PlinkoTemplateNames::Board, parent);
  out.root = &root;
  Transform& board = root.transform();

  // The settings first: the slots read them when they are created.
  auto& settings = root.AddComponent<PlinkoSettings>();
  settings.sackPrefab = PlinkoTemplateNames::Sack;
  auto sackTuning = std::make_shared<PlinkoSackTuning>();
  sackTuning->size = shape.sackSize;
  settings.sackPrefabTuning = sackTuning;
  settings.sackColors = shape.sackColors;
  out.settings = &settings;

  auto& manager = root.AddComponent<PlinkoManager>();
  manager.ball = PlinkoTemplateNames::BoardBall;
  auto ballTuning = std::make_shared<PlinkoBoardBallTuning>();
  ballTuning->radius = shape.ballRadius;
  ballTuning->bounciness = shape.ballBounciness;
  ballTuning->friction = shape.ballFriction;
  manager.ballTuning = ballTuning;
  manager.spawnSpreadX = shape.spawnSpreadX;
  manager.costForEachSack = shape.costForEachSack;
  manager.spillMaxWaitTime = shape.spillMaxWaitTime;
  out.manager = &manager;

  // The back plate, the side walls, the floor.
  const float halfWidth = shape.width * 0.5f;
  // The back plate only needs to be seen: nothing reaches behind the balls' plane.
  GameObject& back = world.CreateGameObject("Back", &board);
  back.transform().SetLocalPosition({0.0f, shape.height * 0.5f, 0.6f});
  back.transform().SetLocalScale({shape.width + 0.4f, shape.height, 0.1f});
  back.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube, kBoardColour);
  SolidBox(world, board, "LeftWall", {-halfWidth - 0.1f, shape.height * 0.5f, 0.0f}, {0.2f, shape.height, 0.8f}, kWallColour);
  SolidBox(world, board, "RightWall", {halfWidth + 0.1f, shape.height * 0.5f, 0.0f}, {0.2f, shape.height, 0.8f}, kWallColour);
  SolidBox(world, board, "Floor", {0.0f, -0.1f, 0.0f}, {shape.width + 0.4f, 0.2f, 0.8f}, kWallColour);

  BuildPegs(world, board, shape, out);
  out.spawner = &BuildSpawner(world, board, shape, out);
  manager.ballSpawnerAnimation = Engine::Handle<SpawnerAnimation>(out.spawner);
  GameObject& balls = Child(world, board, "Balls", glm::vec3(0.0f), PlinkoLayers::Ball);
  manager.ballParent = Engine::Handle<Transform>(balls.transform());

  BuildSlots(world, board, shape, out);

  // The catcher takes what no sack caught, just above the floor.
  GameObject& catcher = Child(world, board, "Catcher", {0.0f, 0.3f, 0.0f}, PlinkoLayers::Board);
  TriggerBox(catcher, {shape.width, 0.6f, 0.8f});
  catcher.AddComponent<PlinkoBallDestroyer>();
  out.catcher = &catcher;

  // Behind everything: a sack let go anywhere off the slots goes home.
  GameObject& outOfBound = Child(world, board, "MergeOutOfBound", {0.0f, shape.height * 0.5f, 1.0f}, PlinkoLayers::Slot);
  TriggerBox(outOfBound, {shape.width + 6.0f, shape.height + 6.0f, 0.1f});
  outOfBound.AddComponent<Engine::DropTarget>();
  outOfBound.AddComponent<MergeOutOfBound>();
  out.outOfBound = &outOfBound;

  // The running total above the board, with the catch pop-ups.
  GameObject& moneyObject = Child(world, board, "PlinkoMoney", {0.0f, shape.height + 0.5f, -0.2f}, 0);
  auto& moneyText = moneyObject.AddComponent<Engine::TextLabel3D>();
  moneyText.fontSize = 0.8f;
  moneyText.color = {1.0f, 0.86f, 0.2f, 1.0f};
  auto& popups = moneyObject.AddComponent<Engine::FloatingNumbers>();
  popups.lifetime = 0.8f;
  popups.riseDistance = 0.8f;
  popups.color = Engine::Color(1.0f, 0.95f, 0.4f, 1.0f);
  popups.fontSize = 0.35f;
  popups.reusesPopups = true;  // a pop-up per caught ball: kept and shown again
  popups.preparedPopups = 24;  // made with the board, so the first catches build nothing
  auto& moneyView = moneyObject.AddComponent<PlinkoMoneyView>();
  moneyView.damageNumberPrefab = Engine::Handle<Engine::FloatingNumbers>(popups);
  moneyView.lowestPopupY = shape.slotY + SlotLabelsTop + 0.25f;
  out.moneyView = &moneyView;

  BuildShop(world, root, out);
  manager.buyButton = Engine::Handle<Engine::Button>(out.buyButton);
  BuildTutorial(world, root, out);
  root.AddComponent<PlinkoDragInput>();
  {
    // The held sack's shadow: discs of the board's colour, darker towards the middle, one over
    // the other on the back plate's face.
    auto& feedback = root.AddComponent<SackDragFeedback>();
    GameObject& blob = world.CreateGameObject("LiftShadow", &board);
    blob.transform().SetLocalPosition({0.0f, 0.0f, 0.53f});
    const float w = shape.sackSize.x;
    const float rings[] = {1.25f, 1.08f, 0.92f, 0.76f};
    for (int i = 0; i < 4; ++i) {
      GameObject& disc = world.CreateGameObject("Disc", &blob.transform());
      disc.transform().SetLocalPosition({0.0f, 0.0f, -0.005f * static_cast<float>(i)});
      disc.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
      disc.transform().SetLocalScale({w * rings[i], 0.01f, w * rings[i] * 0.85f});
      disc.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cylinder, kLiftShadowRings[i]);
    }
    blob.SetActive(false);
    feedback.shadow = Engine::Handle<Transform>(blob.transform());
  }

  auto& money = SavedMoneyFor(world, board);
  manager.savedMoney = Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource>(money);
  out.savedMoney = &money;
  if (tuning.withMoneySaving) {
    auto& saving = root.AddComponent<CustomLevelResourceSaveController>();
    saving.mainGoldResource = manager.savedMoney;
    saving.levelGoldResource = manager.savedMoney;
    out.moneySaving = &saving;
  }
  return out;
}

}  // namespace Zephlark::Game
