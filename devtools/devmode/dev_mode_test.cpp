// The developer mode: the hidden button pressed through real input reveals the panel, the lines
// show and save the parameters, and the values outlive the world in the preference file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/devmode/dev_mode_builder.h"
#include "devtools/devmode/dev_mode_open_button.h"
#include "devtools/devmode/dev_mode_options.h"
#include "devtools/devmode/dev_mode_param_line_ui.h"
#include "devtools/devtools_test_support.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo::DevModeSystem {
namespace {

using Game::DevToolsTests::Find;
using ::testing::ElementsAre;

// A world with input and UI routing, and its preferences in memory or in a file.
struct DevModeWorld {
  explicit DevModeWorld(const std::filesystem::path* storeFile = nullptr) {
    // The store is put in place before anything else is set up, so a panel built later reads its
    // values from the file.
    if (storeFile) world.SetPreferences(Engine::SqlitePreferenceStore::Open(*storeFile, world.log()));
    world.CreateScene("Game");
    world.Service<Engine::Input>();
    // Asked for here so that pointer routing exists before the first press.
    world.Service<Engine::EventSystem>();
  }

  // Must run before Root, Panel, HiddenButton, Shown or Line, which all go through the options
  // pointer set here. The returned reference and that pointer name the same component.
  DevModeOptions& Build(DevModePanelSettings settings) {
    DevModeOptions& built = BuildDevModePanel(world, nullptr, settings);
    options = &built;
    world.Step();  // the first frame hides the panel and makes the lines
    return built;
  }
  Engine::GameObject& Root() { return options->gameObject(); }
  Engine::GameObject& Panel() { return Find<Engine::Transform>(Root(), "DevModePanel")->gameObject(); }
  Engine::GameObject& HiddenButton() { return Find<Engine::Transform>(Root(), "HiddenButton")->gameObject(); }
  // Presses the hidden button in the screen's top-right corner.
  void PressHidden(int times = 1) {
    for (int i = 0; i < times; ++i) Engine::ClickAt(world, {715, 1275});
  }
  // Each line as "name=shown value".
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (DevModeParamLineUI* line : options->Lines()) {
      out.push_back(line->paramNameText->text + "=" + line->paramValueInputField->text());
    }
    return out;
  }
  // Taps the line's field, replaces its text by typing and presses its save button.
  void TypeAndSave(DevModeParamLineUI& line, std::string_view typed) {
    Engine::InputField& field = *line.paramValueInputField;
    // The tap gives the field the focus, so the keys queued below go to it.
    Engine::ClickAt(world, field.GetComponent<Engine::RectTransform>()->ScreenRect().center());
    auto& input = world.Service<Engine::Input>();
    // Each round sends one Backspace, with the press and the release on frames of their own. The
    // loop ends only on an empty field, so it relies on each press shortening the text: "4.25"
    // takes four rounds, eight frames.
    while (!field.text().empty()) {
      input.QueueKeyDown(Engine::KeyCode::Backspace);
      world.Step();
      input.QueueKeyUp(Engine::KeyCode::Backspace);
      world.Step();
    }
    input.QueueText(typed);
    world.Step();
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_EQ(field.text(), typed);
    ASSERT_TRUE(Engine::Press(*Find<Engine::Button>(line.gameObject(), "SaveButton")));
  }
  // A bad index throws from at() instead of reading past the end; a negative one becomes a huge
  // size_t and throws as well.
  DevModeParamLineUI& Line(int index) { return *options->Lines().at(static_cast<size_t>(index)); }

  Engine::World world;
  // Null until Build; it points at a component living in the world above, so it is of use only
  // while that world exists.
  DevModeOptions* options = nullptr;
};

TEST(DevModeOpenButton, FivePressesOfTheHiddenButtonRevealThePanelForGood) {
  DevModeWorld dev;
  // The last two settings are the presses needed and the longest pause between them in seconds.
  dev.Build({{"speed"}, {1.0f}, 5, 1.0f});
  EXPECT_FALSE(dev.Panel().activeSelf());
  auto* opener = dev.HiddenButton().GetComponent<DevModeOpenButton>();

  // One press short of the five needed: the count has moved but the panel is still hidden.
  dev.PressHidden(4);
  EXPECT_EQ(opener->PressCount(), 4);
  EXPECT_FALSE(dev.Panel().activeSelf());
  dev.PressHidden();
  EXPECT_TRUE(dev.Panel().activeSelf());
  // The opener switches itself off once it has done its work, which is why the log count below
  // stays at one after six more presses.
  EXPECT_FALSE(opener->enabled());
  EXPECT_EQ(dev.world.log().Count(Engine::LogSeverity::Info, "Activate hidden ui"), 1u);

  // It stays open: later presses and waiting change nothing.
  dev.PressHidden(6);
  // Three times the one-second timeout, so a timeout that hid the panel again would show here.
  dev.world.StepSeconds(3.0f);
  EXPECT_TRUE(dev.Panel().activeSelf());
  EXPECT_EQ(dev.world.log().Count(Engine::LogSeverity::Info, "Activate hidden ui"), 1u);
}

TEST(DevModeOpenButton, APauseLongerThanTheTimeoutStartsTheCountAgain) {
  // Half a second is inside the one-second timeout, so five presses add up and open the panel. At
  // 1.2 seconds every press starts a new count, so even ten never get to five.
  const struct {
    float pause;
    int presses;
    bool opens;
  } cases[] = {{0.5f, 5, true}, {1.2f, 10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pause);
    // A new world for each case, so that presses counted in one do not carry over to the next.
    DevModeWorld dev;
    dev.Build({{"speed"}, {1.0f}, 5, 1.0f});
    for (int i = 0; i < c.presses; ++i) {
      dev.PressHidden();
      dev.world.StepSeconds(c.pause);
    }
    EXPECT_EQ(dev.Panel().activeSelf(), c.opens);
  }
}

TEST(DevModeOptions, ValuesComeFromTheStoreOrTheDefaults) {
  DevModeWorld dev;
  dev.world.preferences().SetFloat("param_speed", 7.5f);
  dev.world.preferences().SetFloat("speed", 99.0f);  // only the prefixed key counts
  // "speed" is stored; "jump" is not; "gravity" is listed twice and keeps its later default.
  DevModeOptions& options = dev.Build({{"speed", "jump", "gravity", "gravity"}, {1.0f, 2.5f, 1.0f, 9.8f}});
  // The stored 7.5 wins over the default 1.0, and the 99 under the bare key is not read.
  EXPECT_EQ(options.GetValue("speed"), 7.5f);
  EXPECT_EQ(options.GetValue("jump"), 2.5f);
  EXPECT_EQ(options.GetValue("gravity"), 9.8f);
  EXPECT_FALSE(dev.world.preferences().HasKey("param_jump"));  // reading writes nothing

  dev.PressHidden(5);
  // A name listed twice gets two lines but has a single value, so both lines show the later
  // default, 9.8.
  EXPECT_THAT(dev.Shown(), ElementsAre("speed=7.5", "jump=2.5", "gravity=9.8", "gravity=9.8"));
}

TEST(DevModeOptions, SavingALineSetsAndStoresTheValue) {
  DevModeWorld dev;
  DevModeOptions& options = dev.Build({{"speed", "jump"}, {1.0f, 2.0f}});
  // The panel starts hidden, and its fields can be tapped only once it is open.
  dev.PressHidden(5);
  dev.TypeAndSave(dev.Line(1), "4.25");
  EXPECT_EQ(options.GetValue("jump"), 4.25f);
  // The fallback of -1 is a value this test never saves, so a missing key cannot pass for a stored
  // one.
  EXPECT_EQ(dev.world.preferences().GetFloat("param_jump", -1.0f), 4.25f);
  EXPECT_EQ(options.GetValue("speed"), 1.0f);

  // Text that is not a number saves nothing.
  for (const char* typed : {"fast", "1,5", "nan"}) {
    dev.TypeAndSave(dev.Line(1), typed);
    EXPECT_EQ(options.GetValue("jump"), 4.25f) << typed;
    EXPECT_EQ(dev.world.preferences().GetFloat("param_jump", -1.0f), 4.25f) << typed;
  }
  // One warning for each of the three refused texts; the accepted "4.25" adds none.
  EXPECT_EQ(dev.world.log().Count(Engine::LogSeverity::Warning, "is not a number; jump not saved"), 3u);
}

TEST(DevModeOptions, SavedValuesOutliveTheWorld) {
  // Declared before the worlds, so it is destroyed after the last of them and the folder is still
  // there while a store has its file open.
  Engine::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.sqlite";
  {
    // The block ends this world before the next one opens the same file, so the values checked
    // below can only have come through the file.
    DevModeWorld dev(&file);
    dev.Build({{"speed", "jump"}, {1.0f, 2.0f}});
    dev.PressHidden(5);
    dev.TypeAndSave(dev.Line(0), "-3.5");
  }
  {
    DevModeWorld dev(&file);
    DevModeOptions& options = dev.Build({{"speed", "jump"}, {1.0f, 2.0f}});
    EXPECT_EQ(options.GetValue("speed"), -3.5f);
    // The first world saved only "speed", so "jump" still falls back to its default.
    EXPECT_EQ(options.GetValue("jump"), 2.0f);
    dev.PressHidden(5);
    EXPECT_THAT(dev.Shown(), ElementsAre("speed=-3.5", "jump=2"));
    dev.world.preferences().DeleteAll();  // what the debug menu's Delete Saves does
  }
  DevModeWorld dev(&file);
  // With the store emptied by the second world, the default 1.0 answers again in place of -3.5.
  EXPECT_EQ(dev.Build({{"speed"}, {1.0f}}).GetValue("speed"), 1.0f);
}

TEST(DevModeOptions, OnlyKnownOrSetNamesAnswer) {
  DevModeWorld dev;
  DevModeOptions& options = dev.Build({{"speed"}, {1.0f}});
  EXPECT_THROW(options.GetValue("unknown"), OrlimoCommonException);
  // Setting an unknown name adds it: the same lookup that threw above now answers, and the value
  // is stored under the prefixed key too.
  options.SetValue("unknown", 0.25f);
  EXPECT_EQ(options.GetValue("unknown"), 0.25f);
  EXPECT_EQ(dev.world.preferences().GetFloat("param_unknown"), 0.25f);
  EXPECT_TRUE(options.ParameterDictionary().contains("unknown"));
}

TEST(DevModeOptions, FewerDefaultsThanNamesIsRefused) {
  DevModeWorld dev;
  // The whole list is refused, not just the name without a default: "speed" has one, yet it gets
  // no value and no line.
  DevModeOptions& options = dev.Build({{"speed", "jump"}, {1.0f}});
  EXPECT_TRUE(dev.world.log().Contains(Engine::LogSeverity::Error, "2 parameter names but 1 default values"));
  EXPECT_TRUE(options.ParameterDictionary().empty());
  EXPECT_TRUE(options.Lines().empty());
  EXPECT_THROW(options.GetValue("speed"), OrlimoCommonException);
}

}  // namespace
}  // namespace Zephlark::Orlimo::DevModeSystem
