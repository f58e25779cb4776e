/*
 * Drives the ads facade and its panels through simulated game time. The fixture builds the facade
 * in a fresh world, records ready events by type and collects callback outcomes as words in a
 * journal, so a case can compare what happened and in which order. Requests go in directly, over
 * the event bus or through the interface bus, and time advances only when a case steps the world.
 * Two cases at the end build a panel without the facade, to test its countdown alone.
 */
#include "ops/zeph_ads.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "ops/fake_ad_builders.h"
#include "ops/not_implemented_error.h"
#include "ops/ops_test_support.h"

namespace Zephlark::Verdalis {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Orlimo::AdReadyEvent;
using Orlimo::AskLoadedAdCountEvent;
using Orlimo::EventBus;
using Orlimo::EventListener;
using Orlimo::EventSender;
using Orlimo::InterfaceBus;
using Orlimo::InterstitialRequestedEvent;
using Orlimo::RewardedRequestedEvent;

constexpr int kInterstitial = AskLoadedAdCountEvent::INT_AD;
constexpr int kRewarded = AskLoadedAdCountEvent::REWARDED_AD;

// OpsWorld is a base class, so the world is ready before the member that builds the facade in it.
class ZephAdsTest : public ::testing::Test, public Testing::OpsWorld {
 public:  // the case tables act through the fixture
  ZephAds& ads = BuildZephAds(world);
  std::vector<std::string> journal;
  std::vector<int> readyTypes;

  // The listener is a static function without access to the fixture, so it reaches the running
  // case through Current.
  static void RecordReady(EventSender sender, const AdReadyEvent& e) {
    Current->readyTypes.push_back(e.adType);
    EXPECT_EQ(sender, static_cast<const void*>(&Current->ads)) << "the facade sends its own ready events";
  }
  inline static ZephAdsTest* Current = nullptr;

  ZephAdsTest() {
    // Set before the listener is added, since RecordReady dereferences it without a check.
    Current = this;
    EventBus<AdReadyEvent>::AddListener(EventListener<AdReadyEvent>::Of(&RecordReady));
  }
  ~ZephAdsTest() override { Current = nullptr; }

  FakeRewardedAd& RewardedPanel() { return *ads.fakeRewardedAd; }
  FakeInterstitialAd& InterstitialPanel() { return *ads.fakeInterstitialAd; }
  Engine::Button& PanelButton(const char* name) {
    // Both the child and its button must exist, as neither lookup is checked.
    return *RewardedPanel().transform().Find(name)->gameObject().GetComponent<Engine::Button>();
  }
  std::string Countdown(FakeAdPanel& panel) { return panel.countdownText->text; }
  int AskedCount(int adType) {
    // The result is read from this same object after Emit, which works because the facade answers
    // during the call.
    AskLoadedAdCountEvent ask(adType);
    EventBus<AskLoadedAdCountEvent>::Emit(this, ask);
    return ask.numberOfLoadedAdsResult;
  }
  std::function<void()> Note(std::string what) {
    // The text is captured by value, so the callback stays usable after Note has returned; it
    // still needs the fixture alive.
    return [this, what] { journal.push_back(what); };
  }
  std::function<void(int)> NoteFailure() {
    return [this](int code) { journal.push_back("failed " + std::to_string(code)); };
  }
  // Steps frames until the panel closes; the seconds of game time it stayed open.
  float SecondsUntilClosed(FakeAdPanel& panel) {
    const float start = world.time().time();
    // The limit of 3600 frames turns a panel that stays open into a failed expectation instead of
    // an endless loop.
    for (int frame = 0; frame < 60 * 60 && panel.gameObject().activeSelf(); ++frame) world.Step();
    EXPECT_FALSE(panel.gameObject().activeSelf()) << "the panel never closed";
    return world.time().time() - start;
  }
};

// Traces the count through 0 before the first frame, 1 while the load runs and 2 when it ends.
TEST_F(ZephAdsTest, EachTypeCountsOneAfterTheFirstFrameAndTwoOnceItsLoadEnds) {
  EXPECT_EQ(ads.GetNumberOfAds(kRewarded), 0);
  world.Step();
  EXPECT_EQ(ads.GetNumberOfAds(kInterstitial), 1);
  EXPECT_EQ(ads.GetNumberOfAds(kRewarded), 1);
  EXPECT_EQ(AskedCount(kRewarded), 1);
  // Stops just short of the 10 second minimum. The next step brings the total to 15.1 seconds,
  // past the 15 second maximum, so both loads must have ended whatever was drawn.
  world.StepSeconds(9.9f);
  EXPECT_THAT(readyTypes, IsEmpty()) << "no simulated load ends before 10 seconds";
  world.StepSeconds(5.2f);
  EXPECT_EQ(ads.GetNumberOfAds(kInterstitial), 2);
  EXPECT_EQ(ads.GetNumberOfAds(kRewarded), 2);
  EXPECT_EQ(AskedCount(kInterstitial), 2);
  // The two loads draw separate waits, so either may finish first; sorting makes the check
  // independent of that.
  std::sort(readyTypes.begin(), readyTypes.end());
  EXPECT_THAT(readyTypes, ElementsAre(kInterstitial, kRewarded)) << "one ready event per type";
}

// Gives the two rewarded loads different fixed lengths, so their ends can be told apart by the
// count.
TEST_F(ZephAdsTest, ARewardedAdShownStartsTheNextLoadSoTheCountNeverFallsBelowOne) {
  // Equal bounds leave only one value to draw, which makes the load time exact.
  ads.minAdWaitTime = ads.maxAdWaitTime = 10.0f;
  world.Step();
  ads.minAdWaitTime = ads.maxAdWaitTime = 12.0f;  // the load started by the request
  ads.ShowRewardedAd(Note("watched"));
  EXPECT_TRUE(RewardedPanel().gameObject().activeSelf());
  // One ad is used and the new load counts at once: 1 - 1 + 1 = 1.
  EXPECT_EQ(ads.GetNumberOfAds(kRewarded), 1) << "one shown, one more loading";
  world.StepSeconds(10.05f);
  EXPECT_EQ(ads.GetNumberOfAds(kRewarded), 2) << "the first load has ended";
  // Total time is now 12.05 seconds, just past the 12 second load that the request started.
  world.StepSeconds(2.0f);
  EXPECT_EQ(ads.GetNumberOfAds(kRewarded), 3) << "the load the request started has ended";
  // No interstitial was shown, so it has only its first load: 1 at the start and 1 at the end.
  EXPECT_EQ(ads.GetNumberOfAds(kInterstitial), 2);
}

// Runs the three ways a rewarded panel can close and expects exactly one entry in the journal for
// each.
TEST_F(ZephAdsTest, ExactlyOneCallbackFollowsEveryRewardedDisplay) {
  struct Case {
    const char* what;
    std::function<void(ZephAdsTest&)> act;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"refusing", [](ZephAdsTest& t) { EXPECT_TRUE(Engine::Press(t.PanelButton(RefuseButtonName))); }, {"canceled"}},
      {"quick-watching",
       [](ZephAdsTest& t) { EXPECT_TRUE(Engine::Press(t.PanelButton(QuickWatchButtonName))); },
       {"watched"}},
      {"letting the countdown run out", [](ZephAdsTest& t) { t.SecondsUntilClosed(t.RewardedPanel()); }, {"watched"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first pass needs this frame to have an ad loaded; before it the request would fail.
    world.Step();
    journal.clear();
    EventBus<RewardedRequestedEvent>::Emit(this,
                                           RewardedRequestedEvent(Note("watched"), Note("canceled"), NoteFailure(), ""));
    ASSERT_TRUE(RewardedPanel().gameObject().activeSelf());
    c.act(*this);
    EXPECT_FALSE(RewardedPanel().gameObject().activeSelf());
    EXPECT_FALSE(world.IsRoutineRunning(RewardedPanel().waitingRoutine));
    // The longest default rewarded ad lasts 14 seconds, so 16 is enough for a leftover countdown
    // to add a second entry.
    world.StepSeconds(16.0f);  // any countdown left running would call back in this time
    EXPECT_EQ(journal, c.expected);
  }
}

// Sends the same request by different routes without stepping a frame, so the counts are still
// zero. Rewarded requests answer with code 1, while interstitial ones stay silent even when a
// failure callback is supplied.
TEST_F(ZephAdsTest, RequestsWithoutALoadedAdFailOnlyForRewardedAds) {
  // Before the first frame nothing is loaded.
  struct Case {
    const char* what;
    std::function<void(ZephAdsTest&)> request;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"rewarded through the interface bus",
       [](ZephAdsTest& t) {
         InterfaceBus<Common::IAdvertisement>::Get()->ShowRewardedAd(t.Note("watched"), t.Note("canceled"),
                                                                     t.NoteFailure());
       },
       {"failed 1"}},
      {"rewarded over the event bus",
       [](ZephAdsTest& t) {
         EventBus<RewardedRequestedEvent>::Emit(
             &t, RewardedRequestedEvent(t.Note("watched"), t.Note("canceled"), t.NoteFailure(), "x"));
       },
       {"failed 1"}},
      {"rewarded with no failure callback", [](ZephAdsTest& t) { t.ads.ShowRewardedAd(t.Note("watched")); }, {}},
      {"interstitial through the interface bus",
       [](ZephAdsTest& t) { InterfaceBus<Common::IAdvertisement>::Get()->ShowInterstitialAd(t.Note("finished")); },
       {}},
      {"interstitial over the event bus",
       [](ZephAdsTest& t) {
         EventBus<InterstitialRequestedEvent>::Emit(&t, InterstitialRequestedEvent(t.Note("finished"),
                                                                                    t.NoteFailure(), ""));
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    c.request(*this);
    EXPECT_EQ(journal, c.expected);
    EXPECT_FALSE(RewardedPanel().gameObject().activeSelf());
    EXPECT_FALSE(InterstitialPanel().gameObject().activeSelf());
  }
  // A failed request starts no load, so the count is still 0 after all the cases.
  EXPECT_EQ(ads.GetNumberOfAds(kRewarded), 0);
}

TEST_F(ZephAdsTest, TheInterstitialCountsDownInGameTimeAndStandsStillWhilePaused) {
  // With a minimum of 4 and an excluded maximum of 5, the draw can only be 4 seconds.
  ads.minInterstitialShowTime = 4;
  ads.maxInterstitialShowTime = 5;
  world.Step();
  EventBus<InterstitialRequestedEvent>::Emit(this, InterstitialRequestedEvent(Note("finished"), NoteFailure(), ""));
  FakeInterstitialAd& panel = InterstitialPanel();
  ASSERT_TRUE(panel.gameObject().activeSelf());
  EXPECT_EQ(Countdown(panel), "4");
  world.StepSeconds(1.01f);
  EXPECT_EQ(Countdown(panel), "3");
  // A zero time scale lets frames pass without game time, so 30 seconds of stepping must not move
  // the countdown.
  world.time().SetTimeScale(0.0f);
  world.StepSeconds(30.0f);
  EXPECT_EQ(Countdown(panel), "3") << "paused time holds the countdown";
  EXPECT_TRUE(panel.gameObject().activeSelf());
  world.time().SetTimeScale(1.0f);
  // About 3.02 seconds of game time have now passed, leaving 1 on the display.
  world.StepSeconds(2.01f);
  EXPECT_EQ(Countdown(panel), "1");
  EXPECT_THAT(journal, IsEmpty());
  // Game time passes 4 seconds, which closes the panel and runs the callback once.
  world.StepSeconds(1.01f);
  EXPECT_EQ(Countdown(panel), "0");
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_THAT(journal, ElementsAre("finished"));
}

// Shows each kind of ad 80 times and compares the shortest and longest run. Both ends must occur:
// the minimum is included, the maximum is not, so defaults of 3 and 10 give 3 to 9.
TEST_F(ZephAdsTest, SimulatedAdsLastTheirDrawnWholeSecondsWithinTheDefaultBounds) {
  struct Case {
    const char* what;
    std::function<void(ZephAdsTest&)> request;
    std::function<FakeAdPanel&(ZephAdsTest&)> panel;
    float shortest, longest;
  };
  const Case cases[] = {
      {"interstitial", [](ZephAdsTest& t) { t.ads.ShowInterstitialAd(); },
       [](ZephAdsTest& t) -> FakeAdPanel& { return t.InterstitialPanel(); }, 3, 9},
      {"rewarded", [](ZephAdsTest& t) { t.ads.ShowRewardedAd({}); },
       [](ZephAdsTest& t) -> FakeAdPanel& { return t.RewardedPanel(); }, 3, 14},
  };
  world.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> lengths;
    for (int i = 0; i < 80; ++i) {
      // Each showing starts its own replacement load, so an ad is available on every pass. The
      // panel must have closed before the next request.
      c.request(*this);
      // Closing is noticed on a frame boundary, so the measured time is rounded back to whole
      // seconds.
      lengths.push_back(std::round(SecondsUntilClosed(c.panel(*this))));
    }
    EXPECT_EQ(*std::min_element(lengths.begin(), lengths.end()), c.shortest);
    EXPECT_EQ(*std::max_element(lengths.begin(), lengths.end()), c.longest);
  }
}

// Checks both buses, since OnDisabled has to withdraw the facade from each of them.
TEST_F(ZephAdsTest, TheFacadeIsReachableOnlyWhileEnabled) {
  EXPECT_EQ(InterfaceBus<Common::IAdvertisement>::Get(), &ads);
  world.Step();
  EXPECT_EQ(AskedCount(kRewarded), 1);
  ads.SetEnabled(false);
  EXPECT_EQ(InterfaceBus<Common::IAdvertisement>::Get(), nullptr);
  // Nobody answers, so the event keeps the value that marks a missing response.
  EXPECT_EQ(AskedCount(kRewarded), AskLoadedAdCountEvent::NO_AD_COUNT_RESPONSE);
  EventBus<RewardedRequestedEvent>::Emit(this, RewardedRequestedEvent(Note("watched"), {}, NoteFailure(), ""));
  // Even the failure callback stays silent, because no handler receives the request.
  EXPECT_THAT(journal, IsEmpty()) << "requests go unanswered";
  ads.SetEnabled(true);
  // The count of 1 survives being disabled and enabled again; no frame was stepped in between that
  // could have reset it.
  EXPECT_EQ(AskedCount(kRewarded), 1);
}

// Types outside the array must answer 0 without reading it. The cases take one above the range and
// one below, directly and over the bus.
TEST_F(ZephAdsTest, OnlyInterstitialAndRewardedAdsAreCounted) {
  world.Step();
  EXPECT_EQ(ads.GetNumberOfAds(AskLoadedAdCountEvent::BANNER_AD), 0);
  EXPECT_EQ(AskedCount(AskLoadedAdCountEvent::BANNER_AD), 0);
  EXPECT_EQ(ads.GetNumberOfAds(-1), 0);
}

TEST_F(ZephAdsTest, TheBannerIsNotImplementedAndTrackingConsentIsLogged) {
  EXPECT_THROW(ads.ShowBanner(), NotImplementedError);
  EXPECT_THROW(ads.HideBanner(), NotImplementedError);
  ads.OnTrackingConsent(true);
  ads.OnTrackingConsent(false);
  // The flag is logged as the word True or False, which is the form ValueText gives it.
  EXPECT_TRUE(world.log().Contains(Engine::LogSeverity::Info, "Zeph ops, User authorized app tracking: True"));
  EXPECT_TRUE(world.log().Contains(Engine::LogSeverity::Info, "Zeph ops, User authorized app tracking: False"));
}

// Clears the panel handle while an ad is loaded, so the request passes the count check and fails
// at the panel.
TEST_F(ZephAdsTest, AMissingPanelFailsTheRewardedRequestAndKeepsTheLoadedAd) {
  world.Step();
  ads.fakeRewardedAd = nullptr;
  ads.ShowRewardedAd(Note("watched"), Note("canceled"), NoteFailure());
  // Code 3 is RW_FAILED_TO_DISPLAY, distinct from the 1 given when no ad is loaded.
  EXPECT_THAT(journal, ElementsAre("failed 3"));
  // The ad was neither used up nor replaced, so the count is the same as before the request.
  EXPECT_EQ(ads.GetNumberOfAds(kRewarded), 1);
  EXPECT_TRUE(world.log().Contains(Engine::LogSeverity::Error, "no FakeRewardedAd panel"));
}

// Sets the step length to zero, which must not make the countdown end at once or run forever.
TEST(FakeAdPanel, ANonPositiveResolutionPassesTheWholeDurationInOneStep) {
  Testing::OpsWorld ops;
  FakeInterstitialAd& panel = BuildFakeInterstitialAd(ops.world);
  panel.fakeTimeResolution = 0.0f;
  int ended = 0;
  panel.Display(2.0f, [&] { ++ended; });
  // The full duration appears as soon as the panel is displayed, before any time has passed.
  EXPECT_EQ(panel.countdownText->text, "2");
  ops.world.StepSeconds(1.9f);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  // Total time is 2.1 seconds, so the single two-second wait has ended.
  ops.world.StepSeconds(0.2f);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(panel.countdownText->text, "0");
  EXPECT_EQ(ended, 1);
}

// Displays the panel again from inside its own end callback. The first display must have finished
// closing by then, or its clean-up would hide the second one.
TEST(FakeAdPanel, ARewardRequestedFromTheWatchedCallbackGetsItsOwnDisplay) {
  Testing::OpsWorld ops;
  FakeRewardedAd& panel = BuildFakeRewardedAd(ops.world);
  std::vector<std::string> journal;
  panel.Display(1.0f, [&] {
    journal.push_back("first watched");
    panel.Display(1.0f, [&] { journal.push_back("second watched"); }, {});
  }, [&] { journal.push_back("first refused"); });
  ops.world.StepSeconds(1.05f);
  // Only the first second has run out; the nested display has just begun its own.
  EXPECT_THAT(journal, ElementsAre("first watched"));
  EXPECT_TRUE(panel.gameObject().activeSelf()) << "the second display is still showing";
  ops.world.StepSeconds(1.05f);
  // The refusal callback of the first display does not appear, so replacing it caused no extra
  // call.
  EXPECT_THAT(journal, ElementsAre("first watched", "second watched"));
  EXPECT_FALSE(panel.gameObject().activeSelf());
}

}  // namespace
}  // namespace Zephlark::Verdalis
