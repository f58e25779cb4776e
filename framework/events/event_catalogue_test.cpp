// The event records: their built fields and their log summaries, and the one record a listener
// answers into.

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/core/world.h"
#include "framework/core/static_state.h"
#include "framework/events/devtools_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/object_summary.h"
#include "framework/events/ops_events.h"
#include "framework/events/plinko_economy_events.h"
#include "framework/events/runner_events.h"

namespace Zephlark::Orlimo {
namespace {

// Clears the static bus state on both sides of a test, so listeners left by one test are not heard
// in another.
struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

TEST(EventCatalogue, SummariesListPropertiesThenFieldsOneLineEach) {
  struct Case {
    std::string summary;
    const char* expected;
  };
  // The cases fix how each kind of value prints: an enum by its name (AfterFadeOut), an integer
  // constant by its number (PURCHASE_FAILED gives 1), a bool as False, and a float without
  // trailing zeros (2.0f gives 2). An unset callback or handle reads null, a set callback
  // (callback), and an event without members gives an empty string.
  const Case cases[] = {
      {ToObjectSummaryString(FinishPassedEvent{}), ""},
      {ToObjectSummaryString(TryApplyUpgradeEvent(2, {1.5f, 2.0f}, nullptr, [](int) {})),
       "upgradeID: 2\nvalues: [1.5, 2]\nonUpgradeSuccessful: null\nonUpgradeFailed: (callback)\n"},
      {ToObjectSummaryString(SplashScreenLifetimeEvent(SplashScreenLifetimeStage::AfterFadeOut)),
       "LifetimeStage: AfterFadeOut\n"},
      {ToObjectSummaryString(LimitPlatformEvent({-1.5f, 2.0f})), "limits: (-1.5, 2)\n"},
      {ToObjectSummaryString(FillingCollectibleCollectedEvent({})), "fillingCollectible: null\n"},
      {ToObjectSummaryString(DebugMenuOpenedEvent({})), "DebugMenu: null\n"},
      {ToObjectSummaryString(GameParamChangedEvent("speed", std::any(1.25f))), "parameterName: speed\nvalue: 1.25\n"},
      {ToObjectSummaryString(ResourceChangeEvent("gold_saved", 100)), "resourceName: gold_saved\nvalueChange: 100\n"},
      {ToObjectSummaryString(PurchaseResultEvent("sack", PurchaseResultEvent::PURCHASE_FAILED, "no", 0.99, "EUR", 7,
                                                 "c", false)),
       "productId: sack\nresult: 1\nmessage: no\nprice: 0.99\ncurrency: EUR\norderId: 7\ncontentId: c\nisExtra: False\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.summary, c.expected);
}

TEST(EventCatalogue, HandlesOfEngineObjectsAreSummarisedByName) {
  Engine::World world;
  struct Marker : Engine::Behaviour {};
  // The handle is typed to the base class and Marker sets no name; the expected text is that of
  // the game object carrying it.
  Engine::Handle<Engine::Behaviour> marker(&world.CreateGameObject("blue sack").AddComponent<Marker>());
  EXPECT_EQ(ValueText(marker), "blue sack");
}

TEST(EventCatalogue, AskLoadedAdCountCarriesTheAnswerOfItsListener) {
  StaticStateGuard guard;
  Engine::World world;
  // Emit throws when no config module is registered, even if nobody listens.
  EventBusConfigModule config;
  config.Bootstrap();
  using Bus = EventBus<AskLoadedAdCountEvent>;

  // Kept in a named variable because the reply comes back inside the event: the listener writes to
  // it through a const reference, and a temporary would be gone before the result could be read.
  AskLoadedAdCountEvent unanswered(AskLoadedAdCountEvent::REWARDED_AD);
  Bus::Emit(nullptr, unanswered);
  EXPECT_EQ(unanswered.numberOfLoadedAdsResult, AskLoadedAdCountEvent::NO_AD_COUNT_RESPONSE);
  EXPECT_EQ(AskLoadedAdCountEvent::NO_AD_COUNT_RESPONSE, -1);

  struct Ads {
    // Two different counts make a wrong index visible: REWARDED_AD reads element 1 and must give
    // 2, not 4.
    int loaded[2] = {4, 2};
    void GetNumberOfAds(EventSender, const AskLoadedAdCountEvent& e) { e.numberOfLoadedAdsResult = loaded[e.adType]; }
  } ads;
  Bus::AddListener(EventListener<AskLoadedAdCountEvent>::Of<&Ads::GetNumberOfAds>(&ads));
  AskLoadedAdCountEvent answered(AskLoadedAdCountEvent::REWARDED_AD);
  Bus::Emit(nullptr, answered);
  EXPECT_EQ(answered.numberOfLoadedAdsResult, 2);
}

TEST(EventCatalogue, LevelLoadCompletedNamesTheLevelAfterTheLoad) {
  // Four different indices tell the sources apart: the name must come from the second argument, 3,
  // and not from 2 or the virtual 7 and 8.
  LevelLoadCompletedEvent e(2, 3, false, 7, 8);
  EXPECT_EQ(e.CurrentLevelNameAfterLoad(), "Level_3");
  EXPECT_EQ(ToObjectSummaryString(e),
            "CurrentLevelIndexBeforeLoad: 2\nCurrentLevelIndexAfterLoad: 3\nIsReload: False\n"
            "VirtualLevelIndexBeforeLoad: 7\nVirtualLevelIndexAfterLoad: 8\nCurrentLevelNameAfterLoad: Level_3\n");
}

}  // namespace
}  // namespace Zephlark::Orlimo
