// The ops services' analytics layer: the overlay driven by the analytics events over real frames,
// the configurable event's pair list, its test component, and the ops root across scene loads.

#include "ops/analytics/zeph_analytics.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "framework/core/value_text.h"
#include "framework/events/event_bus.h"
#include "ops/analytics/configurable_analytics_tester.h"
#include "ops/analytics/configurable_event_sender.h"
#include "ops/analytics/zeph_ops_builders.h"
#include "ops/ops_test_support.h"
#include "ops/zeph_ads.h"

namespace Zephlark::Verdalis {
namespace {

using Orlimo::ConfigurableEvent;
using Orlimo::CustomAnalyticsEvent;
using Orlimo::EventBus;
using Orlimo::EventListener;
using Orlimo::EventSender;
using Orlimo::LevelCompleteAnalyticsEvent;
using Orlimo::LevelFailedAnalyticsEvent;
using Orlimo::LevelStartAnalyticsEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds the real overlay in a test world with a message duration of 2 s and frames of 0.25 s. The
// world comes from a base class, so it exists before the overlay member is initialised.
class ZephAnalyticsTest : public ::testing::Test, public Testing::OpsWorld {
 protected:
  ZephAnalytics& overlay = BuildZephAnalytics(world, nullptr, 2.0f);

  ZephAnalyticsTest() { world.SetManualFrameTime(0.25f); }

  // The builder puts the canvas on a child object that is switched as a whole, so its active state
  // tells whether the message is visible.
  bool Shown() const { return overlay.analyticsMessageCanvas->gameObject().activeInHierarchy(); }
  std::string Message() const { return overlay.analyticsMessageText->text; }
};

TEST_F(ZephAnalyticsTest, LevelEventsShowTheirMessageWithIndexAndScore) {
  struct Case {
    std::function<void()> emit;
    const char* message;
  };
  const Case cases[] = {
      {[this] { EventBus<LevelStartAnalyticsEvent>::Emit(this, LevelStartAnalyticsEvent(3, 120)); },
       "Level Started \n LevelIndex: 3 \n Score:120"},
      {[this] { EventBus<LevelCompleteAnalyticsEvent>::Emit(this, LevelCompleteAnalyticsEvent(4, 0)); },
       "Level Completed \n LevelIndex: 4 \n Score:0"},
      {[this] { EventBus<LevelFailedAnalyticsEvent>::Emit(this, LevelFailedAnalyticsEvent(-1, -5)); },
       "Level Failed \n LevelIndex: -1 \n Score:-5"},
  };
  // The builder leaves the overlay inactive until the first event.
  EXPECT_FALSE(Shown());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    c.emit();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Message(), c.message);
    // Longer than the 2 s duration, so this case's hide has already run and cannot close the next
    // case's message early.
    world.StepSeconds(2.5f);
    EXPECT_FALSE(Shown());
  }
}

TEST(ZephAnalyticsMessage, CustomEventsListTheirParametersWithNothingBetweenThem) {
  struct Case {
    CustomAnalyticsEvent event;
    const char* message;
  };
  // The numbers are floats, yet 1.0f is written as "1". The third case has a value but no names,
  // so the parameter part is missing altogether.
  const Case cases[] = {
      {CustomAnalyticsEvent("x", {"a", "b"}, {1.0f, 2.0f}), "Custom event: x, Parameters: a:1b:2"},
      {CustomAnalyticsEvent("shop", {"gold"}, {2.5f}), "Custom event: shop, Parameters: gold:2.5"},
      {CustomAnalyticsEvent("x", {}, {1.0f}), "Custom event: x"},
      // A value past the names keeps its place with an empty name.
      {CustomAnalyticsEvent("x", {"a"}, {1.0f, 0.1f}), "Custom event: x, Parameters: a:1:0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZephAnalytics::CustomEventMessage(c.event), c.message);
}

TEST_F(ZephAnalyticsTest, ALaterMessageReplacesTheTextAndTheFirstDueHideClosesTheOverlay) {
  EventBus<CustomAnalyticsEvent>::Emit(this, CustomAnalyticsEvent("first", {}, {}));
  world.StepSeconds(1.0f);
  // This message starts its own hide, due 3 s after the first message, and leaves the first one's
  // hide, due at 2 s, in place.
  EventBus<CustomAnalyticsEvent>::Emit(this, CustomAnalyticsEvent("second", {}, {}));
  EXPECT_EQ(Message(), "Custom event: second");
  // 1.75 s after the first message, so neither hide is due yet.
  world.StepSeconds(0.75f);
  EXPECT_TRUE(Shown());
  world.StepSeconds(0.5f);  // 2.25 s after the first message
  EXPECT_FALSE(Shown());
  // Hiding leaves the label's text as it was.
  EXPECT_EQ(Message(), "Custom event: second");
  world.StepSeconds(2.0f);  // the second message's hide finds it hidden already
  EXPECT_FALSE(Shown());
}

TEST_F(ZephAnalyticsTest, AnOverlayOnItsOwnCanvasHidesTheCanvasAndKeepsListening) {
  Engine::GameObject& go = world.CreateGameObject("OwnCanvas");
  Engine::Text* label = nullptr;
  ZephAnalytics* own = nullptr;
  {
    Engine::World::BuildScope scope(world);
    go.AddComponent<Engine::Canvas>();
    label = &world.CreateGameObject("Text", &go.transform()).AddComponent<Engine::Text>();
    // analyticsMessageCanvas is left unset here, so OnCreated has to find the canvas on the same
    // object.
    own = &go.AddComponent<ZephAnalytics>();
    own->analyticsMessageDuration = 1.0f;
    own->analyticsMessageText = label;
  }
  ASSERT_EQ(own->analyticsMessageCanvas.Get(), go.GetComponent<Engine::Canvas>());
  // The second round shows that the component still receives events after it has hidden itself
  // once.
  for (int round = 0; round < 2; ++round) {
    EventBus<LevelStartAnalyticsEvent>::Emit(this, LevelStartAnalyticsEvent(round, 0));
    EXPECT_TRUE(go.GetComponent<Engine::Canvas>()->enabled());
    EXPECT_EQ(label->text, "Level Started \n LevelIndex: " + std::to_string(round) + " \n Score:0");
    world.StepSeconds(1.5f);
    EXPECT_FALSE(go.GetComponent<Engine::Canvas>()->enabled());
    // Only the canvas component was switched off. Had the object been deactivated, OnDisabled
    // would have removed the listeners and round 1 would show nothing.
    EXPECT_TRUE(go.activeSelf());
  }
}

// Records ConfigurableEvent as "sender-is-null title {name=value, ...}".
struct ConfigurableRecorder {
  // Static because Record is a plain function with no object behind it. The constructor empties
  // both lists, so nothing carries over from an earlier test.
  static inline std::vector<std::string> lines;
  static inline std::vector<EventSender> senders;
  static void Record(EventSender sender, const ConfigurableEvent& e) {
    senders.push_back(sender);
    std::string text = e.title + " {";
    // The map is walked in key order, so the names come out sorted whatever order they were sent
    // in: tab then first is recorded as "{first=True, tab=sacks}".
    for (const auto& [key, value] : e.parameters) {
      // The text ends in '{' only before the first pair, which is how the separator is left out
      // there.
      if (text.back() != '{') text += ", ";
      text += key + "=" + Orlimo::ValueText(value);
    }
    lines.push_back(text + "}");
  }
  ConfigurableRecorder() {
    lines.clear();
    senders.clear();
    EventBus<ConfigurableEvent>::AddListener(EventListener<ConfigurableEvent>::Of(&Record));
  }
};

class ConfigurableEventTest : public ::testing::Test, public Testing::OpsWorld {
 protected:
  ConfigurableRecorder recorder;

  // Sends and returns what was written to the standard output meanwhile.
  static std::string SendCapturingOutput(const std::string& title, const std::vector<std::any>& list) {
    ::testing::internal::CaptureStdout();
    // The event is emitted between starting and reading the capture, so the returned text holds
    // only what this one call printed.
    SendConfigurableEvent(title, list);
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(ConfigurableEventTest, SendKeepsTheValidPairsAndWritesOneLinePerInvalidOne) {
  struct Case {
    const char* what;
    std::vector<std::any> list;
    const char* event;
    int invalidLines;
  };
  const std::string invalid = "ConfigurableEvent: Invalid argument pair.\n";
  // In the first list "b" sits at index 2 of 3 and has no value after it. In the second, the
  // number 7 fails as a name, while "gold", stored as a C string, is accepted. In the third, the
  // name is fine but its value is an empty std::any.
  const std::vector<Case> cases = {
      {"odd trailing name", {std::string("a"), 1, std::string("b")}, "t {a=1}", 1},
      {"name that is no text", {7, 1, "gold", 120}, "t {gold=120}", 1},
      {"empty value", {std::string("a"), std::any(), std::string("b"), 2.5f}, "t {b=2.5}", 1},
      {"all valid", {std::string("tab"), std::string("sacks"), std::string("first"), true}, "t {first=True, tab=sacks}", 0},
      {"nothing", {}, "t {}", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder lives through all the cases, so its lines are emptied to let each case expect
    // exactly one event.
    ConfigurableRecorder::lines.clear();
    std::string expected;
    for (int i = 0; i < c.invalidLines; ++i) expected += invalid;
    EXPECT_EQ(SendCapturingOutput("t", c.list), expected);
    EXPECT_THAT(ConfigurableRecorder::lines, ElementsAre(c.event));
    // These events are sent on behalf of no object.
    EXPECT_EQ(ConfigurableRecorder::senders.back(), nullptr);
  }
  EXPECT_EQ(world.log().Records().size(), 0u) << "the invalid pairs go to the console, not the log";
}

TEST_F(ConfigurableEventTest, TheTestComponentSendsItsNamedTextsAsItself) {
  ConfigurableAnalyticsTest* tester = nullptr;
  {
    Engine::World::BuildScope scope(world);
    tester = &world.CreateGameObject("Tester").AddComponent<ConfigurableAnalyticsTest>();
    tester->title = "level_end";
    // The repeated "stars" at index 2 loses its value "1" to the earlier "3", and the fourth
    // parameter, "orphan", has no name at index 3. Each causes one of the two warnings checked
    // below.
    tester->parameterNames = {"stars", "mode", "stars"};
    tester->parameters = {"3", "hard", "1", "orphan"};
  }
  tester->LaunchEvent();
  EXPECT_THAT(ConfigurableRecorder::lines, ElementsAre("level_end {mode=hard, stars=3}"));
  // Unlike SendConfigurableEvent, the component names itself as the sender.
  EXPECT_EQ(ConfigurableRecorder::senders.back(), tester);
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Warning, "'stars' is repeated"), 1u);
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Warning, "has no name"), 1u);
}

TEST(ZephOps, TheRootKeepsTheFacadeAndTheOverlayAcrossSceneLoads) {
  Testing::OpsWorld ops;
  ops.world.RegisterScene("Level", [](Engine::World&, Engine::Scene&) {});
  ops.world.CreateScene("Boot");
  // A handle can be asked whether its object is still alive, which a plain pointer or reference
  // could not tell after the scene change.
  Engine::Handle<ZephOps> root(&BuildZephOps(ops.world));
  ops.world.LoadScene("Level");
  // LoadScene only requests the load; the frames carry it out and remove the Boot scene, where the
  // root would have gone had it not been kept.
  ops.world.StepFrames(2);
  ASSERT_TRUE(root.IsAlive());
  // OnCreated moved the root to the world's kept scene, and its children went along.
  EXPECT_EQ(root->gameObject().scene(), &ops.world.KeptScene());
  EXPECT_NE(root->GetComponentInChildren<ZephAds>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<ZephAnalytics>(), nullptr);
  // Being alive is not enough: the overlay must still be subscribed, so an event has to make its
  // canvas visible after the load.
  EventBus<LevelStartAnalyticsEvent>::Emit(nullptr, LevelStartAnalyticsEvent(1, 2));
  EXPECT_TRUE(root->transform().Find("ZephAnalytics/AnalyticsMessageCanvas")->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace Zephlark::Verdalis
