/*
 * Checks the listener list through its public calls, mostly by changing the list from inside a
 * running listener. Listeners capture local vectors, counters and ids by reference, so each
 * dispatch leaves a trace that is compared after Invoke returns. A second dispatch on the same
 * list shows what the end of the first one settled: marked entries erased, waiting ones joined.
 */
#include "engine/ui/ui_event.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

TEST(UiEventTest, ListenersRunInOrderAndRemovalByIdWorks) {
  UiEvent<int> event;
  std::vector<std::string> calls;
  UiListenerId a = event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
  event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Invoke(1);
  EXPECT_TRUE(event.RemoveListener(a));
  EXPECT_FALSE(event.RemoveListener(a));
  // Ids start at 1, so 0 matches no entry.
  EXPECT_FALSE(event.RemoveListener(0));
  event.Invoke(2);
  EXPECT_THAT(calls, ElementsAre("a1", "b1", "b2"));
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(UiEventTest, ChangesDuringDispatchApplyFromTheNextDispatch) {
  UiEvent<> event;
  std::vector<std::string> calls;
  // Declared before the listeners because they capture the ids by reference; the values are filled
  // in before Invoke reads them.
  UiListenerId self = 0, later = 0;
  self = event.AddListener([&] {
    calls.push_back("self");
    event.RemoveListener(self);  // removing the running listener
  });
  event.AddListener([&] {
    calls.push_back("remover");
    event.RemoveListener(later);
    event.AddListener([&] { calls.push_back("new"); });
  });
  later = event.AddListener([&] { calls.push_back("later"); });
  event.Invoke();
  // "later" is marked removed before the pass reaches it, and "new" is still waiting outside the
  // walked entries.
  EXPECT_THAT(calls, ElementsAre("self", "remover"));
  calls.clear();
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("remover", "new"));
}

TEST(UiEventTest, AListenerAddedDuringADispatchCountsAtOnceAndCanBeTakenBackBeforeItRuns) {
  UiEvent<> event;
  std::vector<std::string> calls;
  UiListenerId added = 0, kept = 0;
  size_t countInside = 0;
  event.AddListener([&] {
    calls.push_back("first");
    // The second dispatch runs this listener again; without the guard it would add another pair.
    if (added != 0) return;
    added = event.AddListener([&] { calls.push_back("taken back"); });
    kept = event.AddListener([&] { calls.push_back("kept"); });
    countInside = event.ListenerCount();
    EXPECT_TRUE(event.RemoveListener(added));
    EXPECT_FALSE(event.RemoveListener(added));
  });
  event.Invoke();
  // One running entry plus two waiting ones.
  EXPECT_EQ(countInside, 3u);
  EXPECT_EQ(event.ListenerCount(), 2u);
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("first", "first", "kept"));
  EXPECT_TRUE(event.RemoveListener(kept));
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(UiEventTest, RemoveAllDuringDispatchSkipsTheRest) {
  UiEvent<> event;
  int calls = 0;
  event.AddListener([&] {
    ++calls;
    event.RemoveAllListeners();
  });
  event.AddListener([&] { ++calls; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(UiEventTest, NestedDispatchKeepsTheOuterPassIntact) {
  UiEvent<int> event;
  std::vector<int> seen;
  UiListenerId second = 0;
  event.AddListener([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) {
      event.Invoke(1);
      // The inner Invoke lowered the dispatch depth from 2 to 1, so this removal only marks the
      // entry. The outer pass then reads the mark at index 1 and skips it, which is why 10 is
      // missing from the result.
      event.RemoveListener(second);  // inner pass has ended; the outer pass must still skip it
    }
  });
  second = event.AddListener([&](int depth) { seen.push_back(10 + depth); });
  event.Invoke(0);
  EXPECT_THAT(seen, ElementsAre(0, 1, 11));
}

TEST(UiEventTest, AnOwnerDestroyedByAListenerEndsTheDispatchCleanly) {
  auto owner = std::make_unique<UiEvent<>>();
  int after = 0;
  // Destroys the event during its own Invoke, whose local shared pointer keeps the entries, this
  // lambda included, alive until the pass ends. Destruction marks nothing as removed, so the
  // second listener still runs.
  owner->AddListener([&] { owner.reset(); });
  owner->AddListener([&] { ++after; });
  owner->Invoke();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 1);
}

TEST(UiEventTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  // Must exist before the dispatch, since the exception's text goes to the current world's log.
  World world;
  UiEvent<> event;
  int after = 0;
  event.AddListener([] { throw std::runtime_error("broken handler"); });
  event.AddListener([&] { ++after; });
  event.Invoke();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "broken handler"));
}

}  // namespace
}  // namespace Engine
