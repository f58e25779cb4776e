// The ops demo screen against the simulated ads facade, over real frames and button presses.

#include "ops/analytics/zeph_ops_demo.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/events/event_bus.h"
#include "ops/analytics/zeph_ops_builders.h"
#include "ops/fake_ad_builders.h"
#include "ops/ops_test_support.h"
#include "ops/zeph_ads.h"

namespace Zephlark::Verdalis {
namespace {

using Orlimo::EventBus;
using Orlimo::EventListener;
using Orlimo::InterstitialRequestedEvent;

// Wires a demo screen to the simulated facade in one world and counts the interstitial requests
// that pass over the bus.
class ZephOpsDemoTest : public ::testing::Test, public Testing::OpsWorld {
 protected:
  // Static because the listener is a plain function with no fixture to point to; the constructor
  // zeroes it so that no count carries over from the previous test.
  static inline int interstitialRequests = 0;
  static void CountInterstitial(const InterstitialRequestedEvent&) { ++interstitialRequests; }

  ZephAds& ads = BuildZephAds(world);
  ZephOpsDemo& demo = BuildZephOpsDemo(world);

  ZephOpsDemoTest() {
    interstitialRequests = 0;
    // Equal bounds fix the load time at 10 seconds, which the step of 10.05 seconds below relies
    // on.
    ads.minAdWaitTime = ads.maxAdWaitTime = 10.0f;
    ads.minInterstitialShowTime = 4;
    ads.maxInterstitialShowTime = 5;
    EventBus<InterstitialRequestedEvent>::AddListener(EventListener<InterstitialRequestedEvent>::Of(&CountInterstitial));
  }

  Engine::Button& RewardedButton() { return *demo.requestRewardedButton; }
  Engine::Button& InterstitialButton() { return *demo.requestInterstitialButton; }
  bool WarningShown() { return demo.adNotLoadedYetText->gameObject().activeSelf(); }
};

TEST_F(ZephOpsDemoTest, ButtonsWaitForAReadyAdAndAWatchedRewardedAdRaisesTheLevel) {
  world.Step();
  EXPECT_FALSE(RewardedButton().interactable());
  EXPECT_FALSE(InterstitialButton().interactable());
  EXPECT_FALSE(WarningShown());
  // Only the start of the text is compared, so later float digits do not matter; 19.98 means the
  // first step took between 0.01 and 0.02 seconds off the 20.
  EXPECT_EQ(demo.interstitialCounterText->text.rfind("Insterstitial in: 19.98", 0), 0u)
      << demo.interstitialCounterText->text;

  world.StepSeconds(10.05f);  // both simulated loads have ended
  ASSERT_TRUE(RewardedButton().interactable());
  EXPECT_TRUE(InterstitialButton().interactable());
  ASSERT_TRUE(Engine::Press(RewardedButton()));
  EXPECT_FALSE(RewardedButton().interactable()) << "a request disables its button";
  FakeRewardedAd& panel = *ads.fakeRewardedAd;
  ASSERT_TRUE(panel.gameObject().activeSelf());
  EXPECT_TRUE(Engine::Press(*panel.transform().Find(QuickWatchButtonName)->gameObject().GetComponent<Engine::Button>()));
  // The press runs the whole chain from panel to demo before it returns, so no further step is
  // needed.
  EXPECT_EQ(demo.currentLevel, 1);
  EXPECT_EQ(demo.upgradeLevelText->text, "Upgrade level 1");
  // About 10 seconds have passed, so without the restart the countdown would stand near 10.
  EXPECT_GT(demo.interstitialCountdownTime, 19.9f) << "a watched rewarded ad restarts the countdown";
}

TEST_F(ZephOpsDemoTest, TheCountdownAsksForOneInterstitialAndRestartsWhenItEnds) {
  // Just past the 20-second period, so the timer has fired once and the ad has only begun.
  world.StepSeconds(20.05f);
  EXPECT_EQ(interstitialRequests, 1);
  FakeInterstitialAd& panel = *ads.fakeInterstitialAd;
  ASSERT_TRUE(panel.gameObject().activeSelf());
  // Reaches about 23.95 seconds, shortly before the ad that began near 20 closes at 24.
  world.StepSeconds(3.9f);
  EXPECT_EQ(interstitialRequests, 1) << "no request while the ad shows";
  EXPECT_TRUE(panel.gameObject().activeSelf());
  world.StepSeconds(0.2f);  // the 4-second ad has ended
  EXPECT_FALSE(panel.gameObject().activeSelf());
  // Without the second restart the value would be near 16, as the first one happened when the ad
  // began.
  EXPECT_GT(demo.interstitialCountdownTime, 19.8f) << "the end of the ad restarts the countdown";
}

TEST_F(ZephOpsDemoTest, ARewardedRequestWithNoLoadedAdShowsTheWarningForItsDuration) {
  // The first frame hides the warning label, so it has to pass before the request that shows it.
  world.Step();
  ads.numberOfLoadedAds[Orlimo::AskLoadedAdCountEvent::REWARDED_AD] = 0;
  // Calls the handler directly because the button is still disabled this early.
  demo.OnRewardedRequestButtonClicked();
  EXPECT_TRUE(WarningShown());
  EXPECT_EQ(demo.currentLevel, 0);
  // The two waits, 2.9 and then 3.1 seconds in total, bracket the default warning time of 3
  // seconds.
  world.StepSeconds(2.9f);
  EXPECT_TRUE(WarningShown());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(WarningShown());
}

}  // namespace
}  // namespace Zephlark::Verdalis
