/*
 * Drives the touch layer with synthetic pointer events on a small board and checks which listeners
 * ran and where the sack ended up. The fixture builds a camera, two slots and a sack. Its
 * listeners append strings to one shared journal, so the order of the entries is the order of the
 * notifications. Tests turn world points into screen pixels, send them as down, move and up, then
 * read the journal, the selection and the sack's position.
 */
#include "engine/standins/touch_drag_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/standins/drag_translate.h"
#include "engine/standins/mesh_renderer.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

// A board seen from straight above: slots A (x = -2) and B (x = 2) are drop targets, a sack sits
// in slot A and can be dragged in the plane y = 0.5.
class TouchDragLayerTest : public ::testing::Test {
 protected:
  TouchDragLayerTest() {
    GameObject& camObject = world.CreateGameObject("cam");
    camObject.SetTag(Camera::MainCameraTag);
    // A quarter turn about x takes +z to -y, so the camera at height 10 looks straight down on the
    // board.
    camObject.transform().SetPositionAndRotation({0, 10, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    cam = &camObject.AddComponent<Camera>();

    slotA = &MakeSlot("slotA", -2.0f);
    slotB = &MakeSlot("slotB", 2.0f);
    GameObject& sackObject = world.CreateGameObject("sack", &slotA->transform());
    // Slot A stands at x = -2 unscaled, so this local offset puts the sack at (-2, 0.5, 0) in the
    // world, which is the point the tests press.
    sackObject.transform().SetLocalPosition({0, 0.5f, 0});
    sackObject.transform().SetLocalScale(glm::vec3(0.8f));
    sackObject.AddComponent<MeshRenderer>(MeshKind::Cube);
    sack = &sackObject.AddComponent<Draggable>();
    mover = &sackObject.AddComponent<DragTranslate>();

    sack->selected().Add([this](const Finger& f) { journal.push_back("selected " + std::to_string(f.index)); });
    sack->deselected().Add([this](const Finger& f) { journal.push_back("deselected " + std::to_string(f.index)); });
    sack->dropped().Add([this](GameObject* target, const Finger&) {
      journal.push_back(std::string("sack dropped on ") + (target ? target->name() : "nothing"));
    });
  }

  // The listener keeps the bare name pointer, so name must outlive the world; the callers pass
  // string literals. The caller gets a reference to a component that the world owns.
  DropTarget& MakeSlot(const char* name, float x) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition({x, 0, 0});
    auto& target = go.AddComponent<DropTarget>();
    target.pickSize = {1.5f, 0.2f, 1.5f};
    target.dropped().Add([this, name](GameObject& dropped, const Finger&) {
      journal.push_back(std::string(name) + " got " + dropped.name());
    });
    return target;
  }

  // Drops the depth and keeps the pixels. Tests pass points at y = 0.5, the height of the drag
  // plane, so the finger's place in that plane is the point itself.
  glm::vec2 ScreenOf(const glm::vec3& p) { return glm::vec2(cam->WorldToScreenPoint(p)); }
  TouchDragLayer& layer() { return world.Service<TouchDragLayer>(); }

  // Declared before world and therefore destroyed after it: a listener that runs while the world
  // is torn down still finds the journal alive.
  std::vector<std::string> journal;
  World world;
  Camera* cam = nullptr;
  DropTarget* slotA = nullptr;
  DropTarget* slotB = nullptr;
  Draggable* sack = nullptr;
  DragTranslate* mover = nullptr;
};

TEST_F(TouchDragLayerTest, SelectDragAndDropOnTheTargetUnderTheFinger) {
  layer().PointerDown(0, ScreenOf({-2.1f, 0.5f, 0.1f}));  // grabbed off-centre
  EXPECT_EQ(layer().SelectedBy(0), sack);
  EXPECT_TRUE(sack->isSelected());

  layer().PointerMove(0, ScreenOf({0.0f, 0.5f, 0.1f}));
  // The press was at (-2.1, 0.1) in x and z with the sack at (-2, 0), an offset of (0.1, -0.1).
  // Releasing at (1.9, 0.6) must therefore leave the sack at (2.0, 0.5).
  layer().PointerUp(0, ScreenOf({1.9f, 0.5f, 0.6f}));
  glm::vec3 p = sack->transform().position();
  EXPECT_NEAR(p.x, 2.0f, 1e-3) << "the grab point stays under the finger";
  EXPECT_NEAR(p.y, 0.5f, 1e-4) << "dragged in its plane";
  EXPECT_NEAR(p.z, 0.5f, 1e-3);
  EXPECT_THAT(journal, ElementsAre("selected 0", "sack dropped on slotB", "slotB got sack", "deselected 0"));
  EXPECT_FALSE(sack->isSelected());
  EXPECT_EQ(layer().SelectedBy(0), nullptr);
}

TEST_F(TouchDragLayerTest, DroppingBackOverItsOwnSlotFindsThatSlotAndNothingElsewhere) {
  // The sack is a child of slot A: its own box must not make slot A reach wherever it is dragged.
  layer().PointerDown(0, ScreenOf({-2, 0.5f, 0}));
  layer().PointerUp(0, ScreenOf({-2, 0.5f, 0}));
  layer().PointerDown(1, ScreenOf({-2, 0.5f, 0}));
  // The second release is far from both slots, so the target is nullptr and the journal says
  // "nothing". No slot entry may appear between the drop and the deselection.
  layer().PointerUp(1, ScreenOf({0, 0.5f, 3}));
  EXPECT_THAT(journal, ElementsAre("selected 0", "sack dropped on slotA", "slotA got sack", "deselected 0", "selected 1",
                                   "sack dropped on nothing", "deselected 1"));
}

TEST_F(TouchDragLayerTest, TouchesOutsideEveryDraggableSelectNothing) {
  layer().PointerDown(0, ScreenOf({0, 0.5f, 0}));
  EXPECT_EQ(layer().SelectedBy(0), nullptr);
  // The release is over slot B, yet no drop may be reported because this finger never held
  // anything.
  layer().PointerUp(0, ScreenOf({2, 0.5f, 0}));
  EXPECT_TRUE(journal.empty());
}

TEST_F(TouchDragLayerTest, AStillDragTranslateHoldsTheObjectButTheDropStillCounts) {
  mover->SetEnabled(false);
  layer().PointerDown(0, ScreenOf({-2, 0.5f, 0}));
  layer().PointerMove(0, ScreenOf({0, 0.5f, 0}));
  EXPECT_NEAR(sack->transform().position().x, -2.0f, 1e-5);
  // Enabled again mid-drag, it follows from where it is, without jumping to the finger.
  mover->SetEnabled(true);
  // The last move left the finger at x = 0 and this one ends at 2, so the sack moves by 2 from -2
  // to 0. It still drops on slot B, since the target is looked up under the finger and not under
  // the object.
  layer().PointerUp(0, ScreenOf({2, 0.5f, 0}));
  EXPECT_NEAR(sack->transform().position().x, 0.0f, 1e-3);
  EXPECT_THAT(journal, ElementsAre("selected 0", "sack dropped on slotB", "slotB got sack", "deselected 0"));
}

TEST_F(TouchDragLayerTest, DisablingTheSelectionDeselectsAndTheReleaseDropsNothing) {
  layer().PointerDown(3, ScreenOf({-2, 0.5f, 0}));
  sack->SetEnabled(false);
  EXPECT_FALSE(sack->isSelected());
  // The deselected entry was already written when the component was disabled, so the release must
  // add neither a drop nor a second deselection.
  layer().PointerUp(3, ScreenOf({2, 0.5f, 0}));
  EXPECT_THAT(journal, ElementsAre("selected 3", "deselected 3"));
  // Disabled, it cannot be picked; a disabled target is not dropped on either.
  layer().PointerDown(0, ScreenOf({-2, 0.5f, 0}));
  EXPECT_EQ(layer().SelectedBy(0), nullptr);
  layer().PointerUp(0, ScreenOf({-2, 0.5f, 0}));
  sack->SetEnabled(true);
  slotB->SetEnabled(false);
  // The earlier drag had no move before it was cut off, so the sack is still at x = -2 and can be
  // grabbed there.
  layer().PointerDown(0, ScreenOf({-2, 0.5f, 0}));
  layer().PointerUp(0, ScreenOf({2, 0.5f, 0}));
  EXPECT_EQ(journal.back(), "deselected 0");
  EXPECT_EQ(journal[journal.size() - 2], "sack dropped on nothing");
}

TEST_F(TouchDragLayerTest, ATargetThatDestroysTheDroppedObjectEndsTheDragCleanly) {
  // A merge: the slot destroys the sack dropped on it at once.
  slotB->dropped().Add([this](GameObject& dropped, const Finger&) { world.DestroyImmediate(&dropped); });
  // The sack pointer dangles once the slot has destroyed the object, so survival is asked of a
  // handle taken beforehand.
  Handle<Draggable> handle(sack);
  layer().PointerDown(0, ScreenOf({-2, 0.5f, 0}));
  layer().PointerUp(0, ScreenOf({2, 0.5f, 0}));
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_THAT(journal, ElementsAre("selected 0", "sack dropped on slotB", "slotB got sack", "deselected 0"));
  layer().PointerDown(0, ScreenOf({-2, 0.5f, 0}));  // the finger is free again
  EXPECT_EQ(layer().SelectedBy(0), nullptr);
}

TEST_F(TouchDragLayerTest, ASecondFingerCannotTakeWhatTheFirstHolds) {
  layer().PointerDown(0, ScreenOf({-2, 0.5f, 0}));
  layer().PointerDown(1, ScreenOf({-2, 0.5f, 0}));
  EXPECT_EQ(layer().SelectedBy(1), nullptr);
  // Finger 1 lifts over slot B holding nothing; that must not drop or deselect what finger 0
  // holds.
  layer().PointerUp(1, ScreenOf({2, 0.5f, 0}));
  EXPECT_EQ(layer().SelectedBy(0), sack);
  EXPECT_THAT(journal, ElementsAre("selected 0"));
}

TEST_F(TouchDragLayerTest, ARaycasterReplacesTheBoxTests) {
  // Physics says what the ray meets, nearest first: the sack, then slot B below it.
  int casts = 0;
  layer().SetRaycaster([&](const Ray& ray, std::vector<GameObject*>& hits) {
    ++casts;
    // The ray goes from the camera through the touched point.
    glm::vec3 toPoint = glm::vec3(5, 0.5f, 5) - ray.origin;
    // The cross product is zero when the two vectors are parallel, which puts the touched point on
    // the ray's line without fixing its distance.
    EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 1e-3);
    hits.push_back(&sack->gameObject());
    hits.push_back(&slotB->gameObject());
  });
  layer().PointerDown(0, ScreenOf({5, 0.5f, 5}));  // far from every box: only the raycaster can find it
  EXPECT_EQ(layer().SelectedBy(0), sack);
  layer().PointerUp(0, ScreenOf({5, 0.5f, 5}));
  // One cast for the press and one for the release. The release also meets the sack first and has
  // to pass over it to reach slot B.
  EXPECT_EQ(casts, 2);
  EXPECT_THAT(journal, ElementsAre("selected 0", "sack dropped on slotB", "slotB got sack", "deselected 0"));
}

TEST_F(TouchDragLayerTest, WithoutACameraTouchesAreIgnoredWithOneWarning) {
  world.DestroyImmediate(&cam->gameObject());
  // The camera pointer is gone by now, so raw pixels are used instead of ScreenOf. Three events
  // without a camera must log a single warning.
  layer().PointerDown(0, {100, 100});
  layer().PointerUp(0, {100, 100});
  layer().PointerDown(0, {100, 100});
  EXPECT_EQ(layer().SelectedBy(0), nullptr);
  EXPECT_EQ(world.log().Count(LogSeverity::Warning, "no camera"), 1u);
}

}  // namespace
}  // namespace Engine
