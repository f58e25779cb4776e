// Drop-downs, text fields, toggles and filled images, driven through real pointer and key input.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_test_driver.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets a fresh world with one canvas. Controls are placed on it in screen pixels, input
// is queued and then applied by stepping the world, and callbacks write to the journal so that
// their order and number can be checked.
class ControlsTest : public ::testing::Test {
 protected:
  World world;
  Input& input = world.Service<Input>();
  EventSystem& events = world.Service<EventSystem>();
  Canvas* canvas = nullptr;
  std::vector<std::string> journal;

  ControlsTest() {
    canvas = &world.CreateGameObject("Canvas").AddComponent<Canvas>();
    // With the default scale factor of 1, a canvas unit is one pixel, so boxes and click positions
    // use the same numbers.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  }

  template <class T>
  T& Control(const char* name, UiRect rect, Component* parent = nullptr) {
    GameObject& go = world.CreateGameObject(name, parent ? &parent->transform() : &canvas->transform());
    auto& rt = go.AddComponent<RectTransform>();
    // Anchors and pivot at the parent's lower left corner make the rectangle's minimum usable
    // directly as the anchored position. Y grows upwards.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = rect.min;
    rt.sizeDelta = rect.size();
    // Raycasts look only at graphics, so the control needs one of its own to be hit by a press.
    go.AddComponent<Image>();
    return go.AddComponent<T>();
  }
  Text& Label(Component& parent) {
    GameObject& go = world.CreateGameObject("label", &parent.transform());
    go.AddComponent<RectTransform>().Stretch();
    Text& t = go.AddComponent<Text>();
    // The label covers its whole parent; leaving it out of raycasts lets the parent's own image
    // take the press.
    t.raycastTarget = false;
    return t;
  }
  // The text reaches the focused field during the step, as one piece, so a call with several
  // characters gives a single value change.
  void Type(std::string_view text) {
    input.QueueText(text);
    world.Step();
  }
  void Key(KeyCode key) {
    input.QueueKeyDown(key);
    world.Step();
    input.QueueKeyUp(key);
    world.Step();
  }
  static UiRect Box(float x, float y, float w, float h) { return UiRect::FromPositionSize({x, y}, {w, h}); }
};

// ---- drop-down ----

TEST_F(ControlsTest, DropdownValueIsClampedIntoTheOptions) {
  Dropdown& d = Control<Dropdown>("levels", Box(100, 600, 200, 50));
  d.onValueChanged.AddListener([&](int v) { journal.push_back("changed " + std::to_string(v)); });
  // Without options every value clamps to 0, which is already the value, so nothing is notified.
  d.SetValue(3);  // no options yet
  EXPECT_EQ(d.value(), 0);
  d.AddOptions({"1", "2", "3"});
  // With three options the range is 0 to 2: 7 becomes 2 and -4 becomes 0. The repeated 2 is no
  // change, so five calls give four notifications.
  const struct {
    int set, expected;
  } cases[] = {{1, 1}, {7, 2}, {-4, 0}, {2, 2}, {2, 2}};
  for (const auto& c : cases) {
    d.SetValue(c.set);
    EXPECT_EQ(d.value(), c.expected) << c.set;
  }
  EXPECT_THAT(journal, ElementsAre("changed 1", "changed 2", "changed 0", "changed 2"));  // only real changes
  d.ClearOptions();
  EXPECT_EQ(d.value(), 0);
  EXPECT_EQ(journal.size(), 4u);  // clearing does not notify
}

TEST_F(ControlsTest, DropdownOpensOnClickAndAnOptionPressChoosesIt) {
  // It spans y 400 to 700, behind both the header and the open list. As the earlier sibling it
  // sorts below the drop-down, which therefore wins the opening click at y 625.
  Button& under = Control<Button>("under", Box(100, 400, 200, 300));  // lies under the open list
  under.onClick.AddListener([&] { journal.push_back("under clicked"); });
  Dropdown& d = Control<Dropdown>("levels", Box(100, 600, 200, 50));
  d.captionText = Label(d);
  d.AddOptions({"Level 1", "Level 2", "Level 3"});
  d.onValueChanged.AddListener([&](int v) { journal.push_back("changed " + std::to_string(v)); });
  EXPECT_EQ(d.captionText->text, "Level 1");

  ClickAt(world, {150, 625});
  ASSERT_TRUE(d.IsExpanded());
  // The item height is left at 0, so each option is as tall as the header, 50. The list hangs from
  // the header's bottom edge at 600: option 0 covers 550 to 600 and option 2 covers 450 to 500.
  EXPECT_EQ(d.ItemScreenRect(0), Box(100, 550, 200, 50));
  EXPECT_EQ(d.ItemScreenRect(2), Box(100, 450, 200, 50));
  EXPECT_TRUE(events.IsPointOverUI({700, 10}));  // the open list takes the whole screen

  ClickAt(world, {150, 475});  // option 2, over the button underneath
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(d.captionText->text, "Level 3");
  EXPECT_THAT(journal, ElementsAre("changed 2"));
}

TEST_F(ControlsTest, APressOutsideTheOpenListClosesItAndReachesNothingElse) {
  Button& elsewhere = Control<Button>("elsewhere", Box(400, 100, 200, 100));
  elsewhere.onClick.AddListener([&] { journal.push_back("elsewhere clicked"); });
  Dropdown& d = Control<Dropdown>("levels", Box(100, 600, 200, 50));
  d.AddOptions({"a", "b"});
  ClickAt(world, {150, 625});
  ASSERT_TRUE(d.IsExpanded());
  // No option lies here, so the release only hides the list. The pointer belongs to the list from
  // its press on, and the button gets no click from it.
  ClickAt(world, {450, 150});
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(d.value(), 0);
  ClickAt(world, {450, 150});  // closed: the button works again
  EXPECT_THAT(journal, ElementsAre("elsewhere clicked"));
}

TEST_F(ControlsTest, DropdownListOpensUpwardsWhenItDoesNotFitBelow) {
  Dropdown& d = Control<Dropdown>("low", Box(100, 20, 200, 50));
  d.AddOptions({"a", "b", "c"});
  // Three options need 150 pixels and only 20 are free below. The list therefore sits on the
  // header's top edge at 70 and reaches up to 220, which puts option 0 at 170 to 220.
  EXPECT_EQ(d.ItemScreenRect(0), Box(100, 170, 200, 50));  // first option on top
  EXPECT_EQ(d.ItemScreenRect(2), Box(100, 70, 200, 50));
}

TEST_F(ControlsTest, DropdownWithoutOptionsOrInteractionStaysClosed) {
  Dropdown& d = Control<Dropdown>("empty", Box(100, 600, 200, 50));
  ClickAt(world, {150, 625});
  EXPECT_FALSE(d.IsExpanded());
  d.AddOptions({"a"});
  d.SetInteractable(false);
  ClickAt(world, {150, 625});
  EXPECT_FALSE(d.IsExpanded());
  d.SetInteractable(true);
  // Opened from code, so that the list is surely open when the object is deactivated.
  d.Show();
  d.gameObject().SetActive(false);  // a hidden menu takes its open list with it
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(events.expandedDropdown(), nullptr);
}

// ---- text field ----

TEST_F(ControlsTest, InputFieldTakesTypingWhileFocusedAndEndsOnReturn) {
  InputField& f = Control<InputField>("money", Box(100, 100, 300, 60));
  f.textComponent = Label(f);
  f.onValueChanged.AddListener([&](const std::string& t) { journal.push_back("value " + t); });
  f.onEndEdit.AddListener([&](const std::string& t) { journal.push_back("end " + t); });

  Type("12");  // not focused: ignored
  EXPECT_EQ(f.text(), "");
  ClickAt(world, {200, 130});
  ASSERT_TRUE(f.isFocused());
  Type("250");
  Key(KeyCode::Backspace);
  Type("5");
  Key(KeyCode::Return);
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(f.text(), "255");
  EXPECT_EQ(f.textComponent->text, "255");
  // One entry for each step that changed the text, then the end of the edit with the final text.
  EXPECT_THAT(journal, ElementsAre("value 250", "value 25", "value 255", "end 255"));
  Type("9");
  EXPECT_EQ(f.text(), "255");
}

TEST_F(ControlsTest, APressElsewhereEndsTheEditAndFocusMovesBetweenFields) {
  InputField& a = Control<InputField>("a", Box(0, 0, 300, 60));
  InputField& b = Control<InputField>("b", Box(0, 100, 300, 60));
  a.onEndEdit.AddListener([&](const std::string& t) { journal.push_back("a end " + t); });
  ClickAt(world, {100, 30});
  Type("x");
  // The press on the second field ends the first one's edit before the click focuses the second.
  ClickAt(world, {100, 130});
  EXPECT_FALSE(a.isFocused());
  EXPECT_TRUE(b.isFocused());
  ClickAt(world, {600, 1000});  // empty space
  EXPECT_FALSE(b.isFocused());
  EXPECT_THAT(journal, ElementsAre("a end x"));
}

TEST_F(ControlsTest, InputFieldCharacterLimitCountsCharactersNotBytes) {
  InputField& f = Control<InputField>("name", Box(0, 0, 300, 60));
  f.characterLimit = 3;
  // The accented letter takes two bytes, so three characters are four bytes here; a limit in bytes
  // would cut after that letter.
  f.SetText("h\xC3\xA9llo");  // "héllo"
  EXPECT_EQ(f.text(), "h\xC3\xA9l");
  f.SetText("");
  f.ActivateInputField();
  Type("ab\xC3\xA9zz");
  EXPECT_EQ(f.text(), "ab\xC3\xA9");
  Key(KeyCode::Backspace);  // removes the whole two-byte character
  EXPECT_EQ(f.text(), "ab");
  // The tab is dropped and q fills the third and last place, so r is cut by the limit.
  Type("q\tr");  // control characters are not text
  EXPECT_EQ(f.text(), "abq");
}

TEST_F(ControlsTest, AFieldThatLosesInteractionEndsItsEdit) {
  InputField& f = Control<InputField>("f", Box(0, 0, 300, 60));
  int ended = 0;
  f.onEndEdit.AddListener([&](const std::string&) { ++ended; });
  f.ActivateInputField();
  f.SetInteractable(false);
  // The event system checks once a frame whether the focused field is still interactable and ends
  // the edit if not.
  world.Step();
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(ended, 1);
  f.ActivateInputField();  // refused while not interactable
  EXPECT_FALSE(f.isFocused());
}

// ---- toggle ----

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
  Toggle& t = Control<Toggle>("sound", Box(0, 0, 100, 100));
  GameObject& check = world.CreateGameObject("check", &t.transform());
  check.AddComponent<RectTransform>().Stretch();
  Image& mark = check.AddComponent<Image>();
  mark.raycastTarget = false;
  t.graphic = mark;
  t.onValueChanged.AddListener([&](bool on) { journal.push_back(on ? "on" : "off"); });

  // The toggle starts on, so the first click turns it off.
  ClickAt(world, {50, 50});
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(mark.enabled());
  ClickAt(world, {50, 50});
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(mark.enabled());
  // This turns it off silently, which leaves the next call nothing to change: neither adds to the
  // journal, yet the check mark must follow.
  t.SetIsOnWithoutNotify(false);
  t.SetIsOn(false);
  EXPECT_THAT(journal, ElementsAre("off", "on"));
  EXPECT_FALSE(mark.enabled());
}

// ---- image ----

TEST_F(ControlsTest, FillAmountIsClampedAndCutsTheFilledRect) {
  // The button serves only to get an image with a known rectangle.
  Image& bar = *Control<Button>("bar", Box(100, 100, 200, 40)).GetComponent<Image>();
  bar.type = ImageType::Filled;
  const struct {
    float set, expected;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    bar.SetFillAmount(c.set);
    EXPECT_EQ(bar.fillAmount(), c.expected) << c.set;
  }
  bar.SetFillAmount(0.25f);
  // A quarter of the width 200 is 50, kept at the left edge. Origin 1 keeps the right end instead,
  // from 300 - 50 = 250. Vertically a quarter of 40 is 10, kept at the top from y 130. A simple
  // image ignores the fill.
  EXPECT_EQ(bar.FilledScreenRect(), Box(100, 100, 50, 40));
  bar.fillOrigin = 1;
  EXPECT_EQ(bar.FilledScreenRect(), Box(250, 100, 50, 40));
  bar.fillMethod = FillMethod::Vertical;
  EXPECT_EQ(bar.FilledScreenRect(), Box(100, 130, 200, 10));
  bar.type = ImageType::Simple;
  EXPECT_EQ(bar.FilledScreenRect(), Box(100, 100, 200, 40));
}

}  // namespace
}  // namespace Engine
