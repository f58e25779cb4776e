/*
 * Drives the UI event routing end to end: pointer input is queued on `Input`, `world.Step()` runs
 * the frame that applies and routes it, and the outcome is read back from a journal of strings,
 * from recorded event data or from the queries of `EventSystem`. The fixture builds canvases,
 * image elements, buttons and recorders whose rectangles are given in plain pixels, so a test can
 * be checked by comparing coordinates. Queued input has no effect before the next step, which is
 * why the tests step between a queued event and the expectation about it. Journal order matters in
 * most expectations, since it shows the order in which handlers ran.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_driver.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records every pointer notification as "name.Kind" into a journal.
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
 public:
  // Keeps a bare pointer to the journal, so the journal must live longer than the recorder. The
  // recorder asks for no frame moments because it acts only when a pointer notification reaches
  // it.
  explicit PointerRecorder(std::vector<std::string>* journal) : _journal(journal) { SetFrameMoments(FrameMoment::None); }
  void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("BeginDrag", e); }
  void OnDrag(const PointerEventData& e) override { Note("Drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e); }
  void OnDrop(const PointerEventData& e) override { Note("Drop", e); }

  // Copies of the event data, in the order this recorder was notified, so `received[3]` is its
  // fourth notification whatever other objects wrote to the journal in between.
  std::vector<PointerEventData> received;
  // Optional hook that receives the bare kind, such as "Down", without the object's name. It runs
  // inside the delivery, so a test can use it to change the UI or throw in the middle of routing.
  std::function<void(const std::string&)> onNote;

 private:
  // The hook runs last. A hook that throws therefore still leaves its notification in the journal
  // and in `received`, and a hook that triggers further notifications finds this one already
  // written before them.
  void Note(const char* kind, const PointerEventData& e) {
    _journal->push_back(name() + "." + kind);
    received.push_back(e);
    if (onNote) onNote(kind);
  }
  std::vector<std::string>* _journal;
};

// Members are destroyed in reverse order of declaration, so the journal has to stay above the
// world: listeners and recorders inside the world hold references to it.
class EventSystemTest : public ::testing::Test {
 public:  // the case tables build through the fixture
  std::vector<std::string> journal;  // outlives the world
  World world;
  Input& input = world.Service<Input>();
  EventSystem& events = world.Service<EventSystem>();

  // A canvas whose units are pixels (720 x 1280).
  Canvas& MakeCanvas(const char* name, int sortOrder = 0) {
    // With constant pixel size and the default `scaleFactor` of 1, one canvas unit is one pixel,
    // so an element's box can be compared directly with the positions passed to the input.
    Canvas& c = world.CreateGameObject(name).AddComponent<Canvas>();
    c.scaleMode = CanvasScaleMode::ConstantPixelSize;
    c.sortOrder = sortOrder;
    return c;
  }
  // An element with an image covering `rect`, given relative to the parent's bottom-left corner.
  GameObject& Element(Component& parent, const std::string& name, UiRect rect) {
    // Anchors and pivot at zero make `anchoredPosition` the element's own bottom-left corner: a
    // box of (50, 50, 200, 200) covers 50 to 250 on both axes. The image is what makes the element
    // hittable, because raycasts go through the registered graphics and not through the objects.
    GameObject& go = world.CreateGameObject(name, &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = rect.min;
    rt.sizeDelta = rect.size();
    go.AddComponent<Image>();
    return go;
  }
  // A button that notes "name.click" on each click.
  Button& MakeButton(Component& parent, const std::string& name, UiRect rect) {
    // The target graphic links the image to the button, and the draw list applies the button's
    // tint only to that graphic. The listener copies the name, since it outlives this call.
    Button& b = Element(parent, name, rect).AddComponent<Button>();
    b.targetGraphic = b.GetComponent<Image>();
    b.onClick.AddListener([this, name] { journal.push_back(name + ".click"); });
    return b;
  }
  PointerRecorder& MakeRecorder(Component& parent, const std::string& name, UiRect rect) {
    return Element(parent, name, rect).AddComponent<PointerRecorder>(&journal);
  }
  // The last two numbers are a width and a height, not the far corner.
  static UiRect Box(float x, float y, float w, float h) { return UiRect::FromPositionSize({x, y}, {w, h}); }
  // Name of the object that took the click at a point, or "nothing".
  std::string ClickedAt(glm::vec2 p) {
    // An empty handle means that no click was delivered, and it is turned into a word so that the
    // case table can expect it like any other name.
    Handle<GameObject> target = ClickAt(world, p);
    return target ? target->name() : "nothing";
  }
};

TEST_F(EventSystemTest, TheTopmostElementTakesTheClick) {
  struct Case {
    const char* what;
    std::function<void(EventSystemTest&)> build;
    const char* expected;
  };
  const Case cases[] = {
      {"a higher canvas order wins over hierarchy order",
       [](EventSystemTest& t) {
         // The canvas with order 5 is created first, so hierarchy order alone would put "low" on
         // top. Only the sort order can make "onHigh" win.
         Canvas& high = t.MakeCanvas("high", 5);
         Canvas& low = t.MakeCanvas("low", 0);
         t.MakeButton(high, "onHigh", Box(0, 0, 200, 200));
         t.MakeButton(low, "onLow", Box(0, 0, 200, 200));
       },
       "onHigh"},
      {"a negative order draws under the default",
       [](EventSystemTest& t) {
         Canvas& a = t.MakeCanvas("a", -1);
         Canvas& b = t.MakeCanvas("b", 0);
         t.MakeButton(b, "onB", Box(0, 0, 200, 200));
         t.MakeButton(a, "onA", Box(0, 0, 200, 200));
       },
       "onB"},
      {"equal orders: the later canvas is on top",
       [](EventSystemTest& t) {
         // The buttons are made in the opposite order to their canvases. "onFirst" therefore joins
         // the list of graphics last, and a result based on list order instead of the canvases'
         // sibling indices would fail here.
         Canvas& first = t.MakeCanvas("first");
         Canvas& second = t.MakeCanvas("second");
         t.MakeButton(second, "onSecond", Box(0, 0, 200, 200));
         t.MakeButton(first, "onFirst", Box(0, 0, 200, 200));
       },
       "onSecond"},
      {"the later sibling is on top",
       [](EventSystemTest& t) {
         Canvas& c = t.MakeCanvas("c");
         // The boxes cover 0 to 200 and 50 to 250, so the clicked point (100, 100) lies in both.
         t.MakeButton(c, "earlier", Box(0, 0, 200, 200));
         t.MakeButton(c, "later", Box(50, 50, 200, 200));
       },
       "later"},
      {"a sibling moved last comes on top",
       [](EventSystemTest& t) {
         Canvas& c = t.MakeCanvas("c");
         Button& earlier = t.MakeButton(c, "earlier", Box(0, 0, 200, 200));
         t.MakeButton(c, "later", Box(50, 50, 200, 200));
         // Hierarchy paths are rebuilt from the sibling indices on each raycast, so the move
         // counts from the next click without any re-registration.
         earlier.transform().SetAsLastSibling();
       },
       "earlier"},
      {"a child is over its parent",
       [](EventSystemTest& t) {
         Canvas& c = t.MakeCanvas("c");
         // The child's path is the parent's path with one more index, and a prefix compares as
         // smaller, so the parent sorts beneath its child.
         Button& parent = t.MakeButton(c, "parent", Box(0, 0, 300, 300));
         t.MakeButton(parent, "child", Box(50, 50, 100, 100));
       },
       "child"},
      {"a later sibling of the parent covers the child",
       [](EventSystemTest& t) {
         // Below the canvas the child's path is 0, 0 and the cover's is 1. The first difference
         // decides before length does, so depth does not lift the child over a later branch.
         Canvas& c = t.MakeCanvas("c");
         Button& parent = t.MakeButton(c, "parent", Box(0, 0, 300, 300));
         t.MakeButton(parent, "child", Box(50, 50, 100, 100));
         t.MakeButton(c, "cover", Box(0, 0, 300, 300));
       },
       "cover"},
      {"a label on a button passes the click to the button",
       [](EventSystemTest& t) {
         // The label has no click handler. When it is the element hit, the search climbs from it
         // to the button, and the button is what gets reported as the click target.
         Canvas& c = t.MakeCanvas("c");
         Button& b = t.MakeButton(c, "button", Box(0, 0, 300, 300));
         GameObject& label = t.world.CreateGameObject("label", &b.transform());
         label.AddComponent<RectTransform>().Stretch();
         label.AddComponent<Text>().text = "PLAY";
       },
       "button"},
      {"an overlay that is not a raycast target lets the click through",
       [](EventSystemTest& t) {
         Canvas& c = t.MakeCanvas("c");
         t.MakeButton(c, "under", Box(0, 0, 300, 300));
         t.Element(c, "glow", Box(0, 0, 300, 300)).GetComponent<Image>()->raycastTarget = false;
       },
       "under"},
      {"an image without handlers swallows the click",
       [](EventSystemTest& t) {
         // The handler search goes up through the parents of the topmost hit and does not go on to
         // the next hit underneath. The panel and its canvas have no click handler, so the search
         // ends with nothing.
         Canvas& c = t.MakeCanvas("c");
         t.MakeButton(c, "under", Box(0, 0, 300, 300));
         t.Element(c, "panel", Box(0, 0, 300, 300));
       },
       "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventSystemTest& t = *this;
    // All cases share the fixture's world, so the elements of the previous case are removed first
    // or they could cover the new ones. The loop walks a vector of its own, which destroying roots
    // does not disturb.
    for (Scene* s : world.LoadedScenes()) {
      for (GameObject* root : std::vector<GameObject*>(s->GetRootGameObjects())) world.DestroyImmediate(root);
    }
    c.build(t);
    EXPECT_EQ(ClickedAt({100, 100}), c.expected);
  }
}

TEST_F(EventSystemTest, SwitchedOffElementsAreNotHit) {
  struct Case {
    const char* what;
    std::function<void(GameObject& top, Canvas& topCanvas)> switchOff;
  };
  const Case cases[] = {
      {"object inactive", [](GameObject& top, Canvas&) { top.SetActive(false); }},
      {"parent inactive", [](GameObject& top, Canvas&) { top.transform().parent()->gameObject().SetActive(false); }},
      {"image disabled", [](GameObject& top, Canvas&) { top.GetComponent<Image>()->SetEnabled(false); }},
      {"not a raycast target", [](GameObject& top, Canvas&) { top.GetComponent<Image>()->raycastTarget = false; }},
      {"canvas disabled", [](GameObject&, Canvas& canvas) { canvas.SetEnabled(false); }},
      {"destroyed", [](GameObject& top, Canvas&) { top.world().DestroyImmediate(&top); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own world, because the switches leave objects inactive, disabled or
    // destroyed.
    World local;
    std::vector<std::string> notes;
    Canvas& below = local.CreateGameObject("below").AddComponent<Canvas>();
    Canvas& above = local.CreateGameObject("above").AddComponent<Canvas>();
    above.sortOrder = 1;
    // Stands between the canvas and the top button, so that the "parent inactive" case switches
    // off an ordinary parent and not the canvas itself.
    GameObject& holder = local.CreateGameObject("holder", &above.transform());
    holder.AddComponent<RectTransform>().Stretch();
    // These elements stretch over their parents, so the clicked point (360, 640), the middle of
    // the 720 x 1280 reference layout, lies on both buttons.
    auto make = [&](Component& parent, const std::string& name) -> GameObject& {
      GameObject& go = local.CreateGameObject(name, &parent.transform());
      go.AddComponent<RectTransform>().Stretch();
      go.AddComponent<Image>();
      go.AddComponent<Button>().onClick.AddListener([&notes, name] { notes.push_back(name); });
      return go;
    };
    make(below, "bottom");
    GameObject& top = make(holder.transform(), "top");
    // Proves that the top button covers the bottom one to begin with. Without this check, a layout
    // where "top" was never hit would pass every case below.
    EXPECT_EQ(ClickAt(local, {360, 640}), Handle<GameObject>(&top));
    notes.clear();
    c.switchOff(top, above);
    ClickAt(local, {360, 640});
    EXPECT_THAT(notes, ElementsAre("bottom"));
  }
}

TEST_F(EventSystemTest, CanvasGroupsBlockOrLetThrough) {
  Canvas& back = MakeCanvas("back", 0);
  Canvas& front = MakeCanvas("front", 1);
  MakeButton(back, "behind", Box(0, 0, 400, 400));
  GameObject& menu = Element(front, "menu", Box(0, 0, 400, 400));
  CanvasGroup& group = menu.AddComponent<CanvasGroup>();
  GameObject& inner = Element(menu.transform(), "inner", Box(0, 0, 400, 400));
  Button& button = MakeButton(inner.transform(), "button", Box(0, 0, 400, 400));

  // The starting point: with the group's default values the front button takes the click from the
  // one behind it.
  ClickAt(world, {100, 100});
  EXPECT_THAT(journal, ElementsAre("button.click"));

  // A hidden menu that lets rays through: the tap reaches what lies behind it.
  journal.clear();
  // Alpha plays no part in the raycast. It is `blocksRaycasts` that opens the way to the canvas
  // behind, so alpha 0 alone would leave an unseen menu taking the taps.
  group.alpha = 0.0f;
  group.blocksRaycasts = false;
  group.interactable = false;
  ClickAt(world, {100, 100});
  EXPECT_THAT(journal, ElementsAre("behind.click"));

  // Locked but still blocking: nobody is clicked.
  journal.clear();
  // The button is the topmost hit again and covers "behind", while the group's `interactable` is
  // still false, so the click ends without calling a listener.
  group.blocksRaycasts = true;
  ClickAt(world, {100, 100});
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_FALSE(button.IsInteractable());

  // A group that ignores its parents restores interaction below it.
  CanvasGroup& own = inner.AddComponent<CanvasGroup>();
  // The new group's other values are the permissive defaults. Combining stops at `inner`, so the
  // lock on `menu` above it no longer reaches the button.
  own.ignoreParentGroups = true;
  EXPECT_TRUE(button.IsInteractable());
  ClickAt(world, {100, 100});
  EXPECT_THAT(journal, ElementsAre("button.click"));

  // A disabled group has no effect at all.
  journal.clear();
  // Both groups have to be disabled: with only the inner one off, the combination would run on up
  // to `menu`, whose lock would apply again.
  own.SetEnabled(false);
  group.SetEnabled(false);
  ClickAt(world, {100, 100});
  EXPECT_THAT(journal, ElementsAre("button.click"));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOnThePressedElement) {
  Canvas& c = MakeCanvas("c");
  Button& a = MakeButton(c, "a", Box(0, 0, 100, 100));
  MakeButton(c, "b", Box(200, 0, 100, 100));

  // Button "a" covers x from 0 to 100 and "b" from 200 to 300, so moving to x = 250 puts the
  // pointer over the other button.
  input.QueuePointerDown(0, {50, 50});
  world.Step();
  EXPECT_TRUE(a.IsPressed());
  EXPECT_EQ(a.CurrentTint(), a.colors.pressedColor);
  input.QueuePointerMove(0, {250, 50});
  world.Step();
  input.QueuePointerUp(0, {250, 50});
  world.Step();
  EXPECT_THAT(journal, IsEmpty());  // neither the pressed one nor the one released over
  EXPECT_FALSE(a.IsPressed());
  EXPECT_EQ(a.CurrentTint(), a.colors.normalColor);

  // Sliding off and back before the release still clicks.
  input.QueuePointerDown(0, {50, 50});
  world.Step();
  input.QueuePointerMove(0, {250, 50});
  world.Step();
  // Buttons do not handle drags, so the 200 pixel excursion does not start one and the press stays
  // eligible for a click. What decides is the click handler under the release, which is "a" again
  // at (60, 40).
  input.QueuePointerMove(0, {60, 40});
  world.Step();
  input.QueuePointerUp(0, {60, 40});
  world.Step();
  EXPECT_THAT(journal, ElementsAre("a.click"));

  // Released over empty space: nothing.
  journal.clear();
  input.QueuePointerDown(0, {50, 50});
  world.Step();
  // No move is queued before this release. The release looks up the element at its own position,
  // so the jump is noticed all the same.
  input.QueuePointerUp(0, {600, 900});
  world.Step();
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(EventSystemTest, NonInteractableButtonTakesThePressButDoesNotClick) {
  Canvas& c = MakeCanvas("c");
  MakeButton(c, "under", Box(0, 0, 100, 100));
  Button& b = MakeButton(c, "button", Box(0, 0, 100, 100));
  // Routing picks handlers by whether they are active and enabled, not by whether they are
  // interactable. The locked button therefore remains the element that takes the press, and
  // refusing the click is left to the button.
  b.SetInteractable(false);
  EXPECT_FALSE(Press(b));
  EXPECT_THAT(journal, IsEmpty());  // the one underneath stays covered
  EXPECT_EQ(b.CurrentTint(), b.colors.disabledColor);
  b.SetInteractable(true);
  EXPECT_TRUE(Press(b));
  EXPECT_THAT(journal, ElementsAre("button.click"));
}

TEST_F(EventSystemTest, ClickListenersMayChangeTheListDuringTheClick) {
  Canvas& c = MakeCanvas("c");
  Button& b = Element(c, "b", Box(0, 0, 100, 100)).AddComponent<Button>();
  // Declared before the first listener because that listener refers to it, while the id is known
  // only once the second listener has been added.
  UiListenerId second = 0;
  b.onClick.AddListener([&] {
    journal.push_back("first");
    // Runs again on the second press, when the id is already gone; the expectations there show
    // that removing it twice does no harm.
    b.onClick.RemoveListener(second);
  });
  second = b.onClick.AddListener([&] { journal.push_back("second"); });
  // Without this flag each click would add one more listener and the second press would grow the
  // list again.
  bool added = false;
  b.onClick.AddListener([&] {
    journal.push_back("third");
    if (!added) b.onClick.AddListener([&] { journal.push_back("added"); });
    added = true;
  });

  ASSERT_TRUE(Press(b));
  EXPECT_THAT(journal, ElementsAre("first", "third"));  // removed: skipped; added: waits
  journal.clear();
  ASSERT_TRUE(Press(b));
  EXPECT_THAT(journal, ElementsAre("first", "third", "added"));
}

TEST_F(EventSystemTest, AButtonDestroyedByItsOwnClickEndsTheClickCleanly) {
  Canvas& c = MakeCanvas("c");
  Button& b = MakeButton(c, "close", Box(0, 0, 100, 100));
  // Taken before the click, since `b` refers to a component that no longer exists afterwards. The
  // handle can still be asked whether its object is alive.
  Handle<GameObject> closeObject(&b.gameObject());
  // Listeners run in the order they were added, so "close.click" is noted first, then the button
  // is destroyed, and "after" shows that the rest of the listeners are still called.
  b.onClick.AddListener([&] { world.DestroyImmediate(closeObject.Get()); });
  b.onClick.AddListener([&] { journal.push_back("after"); });
  // Compared by id, because the clicked object is already destroyed when the call returns and
  // there is no object left to look at.
  EXPECT_TRUE(ClickAt(world, {50, 50}).Id() == closeObject.Id());
  EXPECT_FALSE(closeObject.IsAlive());
  EXPECT_THAT(journal, ElementsAre("close.click", "after"));
  // An exception thrown while delivering would be caught and logged as an error, so a count of
  // zero shows that none was swallowed.
  EXPECT_EQ(world.log().Count(LogSeverity::Error), 0u);
}

TEST_F(EventSystemTest, DragPastTheThresholdThenRelease) {
  Canvas& c = MakeCanvas("c");
  // The pad covers the lower half of the screen, y from 0 to 640, and the slot the upper half.
  PointerRecorder& pad = MakeRecorder(c, "pad", Box(0, 0, 720, 640));
  PointerRecorder& slot = MakeRecorder(c, "slot", Box(0, 640, 720, 640));

  input.QueuePointerDown(2, {100, 100});
  world.Step();
  input.QueuePointerMove(2, {105, 100});  // within the 10 px threshold: still a tap
  world.Step();
  EXPECT_THAT(journal, ElementsAre("pad.Down"));
  // The travel from the press is now 60 pixels, and 60 squared is above 10 squared, so this one
  // move delivers both the start of the drag and its first step.
  input.QueuePointerMove(2, {160, 100});
  world.Step();
  // The pointer is over the slot from here on, but the drag stays bound to the element found at
  // the press, so the pad gets this step too.
  input.QueuePointerMove(2, {200, 700});
  world.Step();
  input.QueuePointerUp(2, {200, 700});
  world.Step();
  // There is no click because the handler under the release is the slot and not the pad. The drop
  // comes before the end of the drag, so the drop target acts while the drag is still open.
  EXPECT_THAT(journal, ElementsAre("pad.Down", "pad.BeginDrag", "pad.Drag", "pad.Drag", "pad.Up", "slot.Drop", "pad.EndDrag"));

  // The pad's records are Down, BeginDrag, Drag and Drag, so index 3 is the move from (160, 100)
  // to (200, 700), which gives the delta (40, 600).
  const PointerEventData& lastDrag = pad.received[3];
  EXPECT_EQ(lastDrag.pointerId, 2);
  EXPECT_EQ(lastDrag.pressPosition, glm::vec2(100, 100));
  EXPECT_EQ(lastDrag.position, glm::vec2(200, 700));
  EXPECT_EQ(lastDrag.delta, glm::vec2(40, 600));
  EXPECT_TRUE(lastDrag.dragging);
  EXPECT_EQ(slot.received[0].pointerDrag, Handle<GameObject>(&pad.gameObject()));
}

TEST_F(EventSystemTest, DragHandlersMayRaycastAndRebuildTheUi) {
  Canvas& c = MakeCanvas("c");
  PointerRecorder& pad = MakeRecorder(c, "pad", Box(0, 0, 720, 1280));
  MakeButton(c, "corner", Box(600, 1160, 120, 120));
  std::vector<std::string> seenFromHandler;
  pad.onNote = [&](const std::string& kind) {
    // The press and the start of the drag are skipped, which leaves one pass per move. The three
    // moves below are all beyond the threshold and so produce three passes.
    if (kind != "Drag") return;
    // Routing is in the middle of this pointer's move: a raycast from here must see the UI as it is.
    std::vector<RaycastResult> hits;
    // The point lies inside the corner button, which covers x from 600 to 720 and y from 1160 to
    // 1280, and not under the finger. The result shows the current UI there, topmost first.
    events.RaycastAll({650, 1200}, hits);
    std::string names;
    for (const RaycastResult& h : hits) names += h.gameObject->name() + " ";
    seenFromHandler.push_back(names);
    if (seenFromHandler.size() == 1) {
      Element(c, "cover", Box(0, 0, 720, 1280));  // over everything, built mid-drag
    } else if (seenFromHandler.size() == 2) {
      world.DestroyImmediate(world.FindGameObject("corner"));
    }
  };
  input.QueuePointerDown(0, {100, 100});
  world.Step();
  for (float x : {200.0f, 300.0f, 400.0f}) {
    input.QueuePointerMove(0, {x, 100});
    world.Step();
  }
  // Each entry is taken before that pass changes the UI, so the cover built in the first pass
  // appears in the second, and the corner destroyed in the second is missing from the third.
  EXPECT_THAT(seenFromHandler, ElementsAre("corner pad ", "cover corner pad ", "cover pad "));
  // The moves after the rebuild hit the new element; the drag stays with the pad.
  EXPECT_EQ(pad.received.back().pointerCurrentRaycast->name(), "cover");
  EXPECT_EQ(pad.received.back().pointerDrag, Handle<GameObject>(&pad.gameObject()));
}

TEST_F(EventSystemTest, EveryHandlerOnAnObjectHearsThePress) {
  // More handlers of one kind than the routing keeps on the stack.
  Canvas& c = MakeCanvas("c");
  GameObject& pad = Element(c, "pad", Box(0, 0, 720, 1280));
  // Eight handlers fit in the inline array, so with eleven the last three go to the vector. The
  // recorders share one object and so write the same name, which is why the lines are counted.
  for (int i = 0; i < 11; ++i) pad.AddComponent<PointerRecorder>(&journal);
  input.QueuePointerDown(0, {100, 100});
  world.Step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "pad.Down"), 11);
}

TEST_F(EventSystemTest, ADragReleasedOverItsOwnElementStillClicks) {
  Canvas& c = MakeCanvas("c");
  MakeRecorder(c, "pad", Box(0, 0, 720, 1280));
  // The pad handles both the press and the drag, so starting the drag does not release it early
  // and the click stays possible. The release is over the pad as well, which makes it the click
  // target and the drop target at once.
  DragPointer(world, {100, 100}, {300, 100}, 2);
  EXPECT_THAT(journal, ElementsAre("pad.Down", "pad.BeginDrag", "pad.Drag", "pad.Drag", "pad.Up", "pad.Click", "pad.Drop",
                                   "pad.EndDrag"));
}

TEST_F(EventSystemTest, ADragTakenByAParentReleasesTheButtonWithoutAClick) {
  Canvas& c = MakeCanvas("c");
  PointerRecorder& list = MakeRecorder(c, "list", Box(0, 0, 720, 1280));
  Button& item = MakeButton(list, "item", Box(0, 0, 200, 100));
  input.QueuePointerDown(0, {50, 50});
  world.Step();
  EXPECT_TRUE(item.IsPressed());
  EXPECT_THAT(journal, IsEmpty());  // the button took the press, not the list
  // The 40 pixel travel passes the threshold but stays inside the button, whose height is 100. The
  // button is released because its parent takes the drag over, not because the pointer left it.
  input.QueuePointerMove(0, {50, 90});
  world.Step();
  EXPECT_FALSE(item.IsPressed());
  // Both events are routed within one step, in the order they were queued. The release is over the
  // button again, yet no click follows, because the takeover ended the press's eligibility.
  input.QueuePointerMove(0, {50, 60});
  input.QueuePointerUp(0, {50, 60});
  world.Step();
  world.Step();
  // The list has no "Up" line: the takeover cleared the pressed element and did not replace it
  // with the list, so the release has nobody to notify.
  EXPECT_THAT(journal, ElementsAre("list.BeginDrag", "list.Drag", "list.Drag", "list.Drop", "list.EndDrag"));
}

// A cover that goes away under the finger it was pressed by hands the gesture to the element
// below: that element hears the press where it began, then the whole drag and the release; the
// cover hears nothing more. A pointer that is not held is not handed anywhere.
TEST_F(EventSystemTest, APressHandedOverDragsAndReleasesOnTheNewElement) {
  Canvas& below = MakeCanvas("below", 0);
  PointerRecorder& pad = MakeRecorder(below, "pad", Box(0, 0, 720, 1280));
  Canvas& above = MakeCanvas("above", 1);
  PointerRecorder& cover = MakeRecorder(above, "cover", Box(0, 0, 720, 1280));
  // This runs in the middle of delivering the press. The pointer's state is stored before its
  // handlers are called, so `HandOverPress` already finds pointer 3 as held.
  cover.onNote = [&](const std::string& kind) {
    if (kind != "Down") return;
    cover.gameObject().SetActive(false);
    events.HandOverPress(3, pad.gameObject());
  };
  input.QueuePointerDown(3, {100, 100});
  world.Step();
  EXPECT_EQ(events.PressTarget(3), Handle<GameObject>(&pad.gameObject()));
  // The threshold is measured from the original press at (100, 100), so 30 pixels are enough to
  // start the drag on the pad.
  input.QueuePointerMove(3, {130, 100});
  world.Step();
  input.QueuePointerMove(3, {160, 100});
  world.Step();
  input.QueuePointerUp(3, {160, 100});
  world.Step();
  EXPECT_THAT(journal, ElementsAre("cover.Down", "pad.Down", "pad.BeginDrag", "pad.Drag", "pad.Drag", "pad.Up",
                                   "pad.Drop", "pad.EndDrag"));
  // Down, BeginDrag, two Drags, Up, Drop and EndDrag make seven. No click is among them, although
  // the release is over the pad, because handing over a press ends its eligibility for a click.
  ASSERT_EQ(pad.received.size(), 7u);
  EXPECT_EQ(pad.received[0].pressPosition, glm::vec2(100, 100));
  EXPECT_EQ(pad.received[3].position - pad.received[3].pressPosition, glm::vec2(60, 0)) << "the whole travel";

  journal.clear();
  // The state of pointer 3 is kept, marked as released, until the next step, so this call
  // exercises that mark, while pointer 7 has no state at all.
  events.HandOverPress(3, pad.gameObject());  // released: nothing to hand over
  events.HandOverPress(7, pad.gameObject());  // never pressed
  world.Step();
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(EventSystemTest, ReleaseOfAnUnknownPointerIsIgnored) {
  Canvas& c = MakeCanvas("c");
  MakeRecorder(c, "pad", Box(0, 0, 720, 1280));
  input.QueuePointerUp(5, {100, 100});
  input.QueuePointerCancel(6);
  world.Step();
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_FALSE(events.PressStartedOverUI(5));
  EXPECT_EQ(world.log().Count(LogSeverity::Error), 0u);
  EXPECT_EQ(world.log().Count(LogSeverity::Warning), 0u);
}

TEST_F(EventSystemTest, CancelReleasesWithoutClickOrDrop) {
  Canvas& c = MakeCanvas("c");
  MakeRecorder(c, "pad", Box(0, 0, 720, 1280));
  input.QueuePointerDown(1, {100, 100});
  world.Step();
  input.QueuePointerMove(1, {100, 200});
  world.Step();
  // The pointer is still over the pad, where a normal release would add a click and a drop. The
  // release and the end of the drag are delivered all the same, so the pad is not left pressed or
  // dragging.
  input.QueuePointerCancel(1);
  world.Step();
  EXPECT_THAT(journal, ElementsAre("pad.Down", "pad.BeginDrag", "pad.Drag", "pad.Up", "pad.EndDrag"));
}

TEST_F(EventSystemTest, PointersAreRoutedIndependently) {
  Canvas& c = MakeCanvas("c");
  MakeButton(c, "left", Box(0, 0, 300, 300));
  MakeButton(c, "right", Box(400, 0, 300, 300));
  input.QueuePointerDown(0, {100, 100});
  // Both presses arrive in one frame, and each pointer keeps its own state and click target.
  // Pointer 1 can therefore finish its click while pointer 0 is still held.
  input.QueuePointerDown(1, {500, 100});
  world.Step();
  input.QueuePointerUp(1, {500, 100});
  world.Step();
  input.QueuePointerUp(0, {500, 100});  // finger 0 slid over to the right button: no click
  world.Step();
  EXPECT_THAT(journal, ElementsAre("right.click"));
}

TEST_F(EventSystemTest, WorldInputCanSkipPointersTheUiTook) {
  Canvas& c = MakeCanvas("c");
  MakeButton(c, "button", Box(0, 0, 100, 100));

  input.QueuePointerDown(0, {50, 50});
  input.QueuePointerDown(1, {500, 500});
  world.Step();
  EXPECT_TRUE(events.IsPointerOverUI(0));
  EXPECT_TRUE(events.PressStartedOverUI(0));
  EXPECT_FALSE(events.IsPointerOverUI(1));
  EXPECT_FALSE(events.PressStartedOverUI(1));
  EXPECT_EQ(events.PressTarget(0)->name(), "button");

  // Slid off the button: no longer over it, but the gesture still began there.
  input.QueuePointerMove(0, {400, 400});
  world.Step();
  // The first query raycasts at the pointer's present position, while the second reads a flag set
  // once at the press, so the two differ after a slide.
  EXPECT_FALSE(events.IsPointerOverUI(0));
  EXPECT_TRUE(events.PressStartedOverUI(0));

  // On the frame of the release world code can still tell; the frame after, the pointer is gone.
  input.QueuePointerUp(0, {400, 400});
  world.Step();
  // Released states are dropped at the start of the next routing pass, so the answer lasts exactly
  // until the following step.
  EXPECT_TRUE(events.PressStartedOverUI(0));
  world.Step();
  EXPECT_FALSE(events.PressStartedOverUI(0));

  // Hovering mouse.
  input.QueuePointerMove(0, {20, 20});
  world.Step();
  EXPECT_TRUE(events.IsPointerOverUI(0));
}

TEST_F(EventSystemTest, ADisabledHandlerPassesTheEventToItsParent) {
  Canvas& c = MakeCanvas("c");
  PointerRecorder& outer = MakeRecorder(c, "outer", Box(0, 0, 400, 400));
  PointerRecorder& inner = MakeRecorder(outer, "inner", Box(0, 0, 200, 200));
  // Only the recorder is disabled. The inner image still takes the hit at (50, 50), and the search
  // for a live handler passes over the recorder and climbs to the outer element.
  inner.SetEnabled(false);
  ClickAt(world, {50, 50});
  EXPECT_THAT(journal, ElementsAre("outer.Down", "outer.Up", "outer.Click"));
}

TEST_F(EventSystemTest, AnExceptionInAHandlerIsLoggedAndRoutingGoesOn) {
  Canvas& c = MakeCanvas("c");
  PointerRecorder& pad = MakeRecorder(c, "pad", Box(0, 0, 720, 1280));
  pad.onNote = [](const std::string& kind) {
    // Throws on the press alone, so the release and the click that follow show that the pointer's
    // state survived the exception.
    if (kind == "Down") throw std::runtime_error("boom");
  };
  ClickAt(world, {50, 50});
  EXPECT_THAT(journal, ElementsAre("pad.Down", "pad.Up", "pad.Click"));
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "PointerRecorder.OnPointerDown on 'pad': boom"));
}

TEST_F(EventSystemTest, HitsFollowTheCanvasScale) {
  // Twice the reference size in both directions, so the scale is 2 whichever way width and height
  // are blended.
  world.Service<Screen>().SetSize(1440, 2560);
  Canvas& c = world.CreateGameObject("c").AddComponent<Canvas>();  // authored for 720 x 1280
  MakeButton(c, "button", Box(100, 100, 100, 100));
  // At scale 2 the button covers 200 to 400 pixels. Pixel 150 is canvas unit 75, outside its 100
  // to 200 range, and pixel 300 is unit 150, inside it.
  EXPECT_EQ(ClickedAt({150, 150}), "nothing");
  EXPECT_EQ(ClickedAt({300, 300}), "button");
  EXPECT_EQ(c.GetComponentInChildren<Button>()->GetComponent<Image>()->ScreenRect(), Box(200, 200, 200, 200));
}

TEST_F(EventSystemTest, DrawListIsBottomFirstWithTintAndGroupAlpha) {
  Canvas& top = MakeCanvas("top", 2);
  Canvas& bottom = MakeCanvas("bottom", 1);
  GameObject& faded = Element(top, "faded", Box(0, 0, 10, 10));
  // The group halves the alpha of the opaque red image and leaves the other channels alone, giving
  // (1, 0, 0, 0.5). The element has no button, so no tint is mixed in.
  faded.AddComponent<CanvasGroup>().alpha = 0.5f;
  faded.GetComponent<Image>()->color = {1, 0, 0, 1};
  Button& locked = MakeButton(bottom, "locked", Box(0, 0, 10, 10));
  locked.SetInteractable(false);
  GameObject& hidden = Element(bottom, "hidden", Box(0, 0, 10, 10));
  // An effective alpha of 0 leaves the element out of the list altogether, so two items remain out
  // of three graphics.
  hidden.AddComponent<CanvasGroup>().alpha = 0.0f;

  std::vector<UiDrawItem> items;
  events.CollectDrawList(items);
  ASSERT_EQ(items.size(), 2u);
  // The bottom canvas was created second but has order 1 against 2, so its button comes first in
  // the list and is drawn beneath the faded image.
  EXPECT_EQ(items[0].graphic->name(), "locked");
  EXPECT_EQ(items[0].color, locked.colors.disabledColor);
  EXPECT_EQ(items[1].graphic->name(), "faded");
  EXPECT_EQ(items[1].color, glm::vec4(1, 0, 0, 0.5f));
}

}  // namespace
}  // namespace Engine
