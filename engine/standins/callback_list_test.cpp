/*
 * Changes a callback list from inside its own call, then calls it again to see which changes took
 * hold.
 */
#include "engine/standins/callback_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;

TEST(CallbackListTest, CallbacksMayRemoveThemselvesOrOthersAndAddWithoutDisturbingTheCall) {
  CallbackList<int> list;
  std::vector<std::string> calls;
  // The ids are captured by reference because they are assigned only after the lambda is made.
  int second = 0;
  int self = 0;
  self = list.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    list.Remove(self);   // itself, while it runs
    list.Remove(second);  // a later one: skipped in this call
    list.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  second = list.Add([&](int) { calls.push_back("second"); });
  list.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });

  // Three entries are present at the start: the first runs, the second is emptied before its turn,
  // the third runs.
  list.Invoke(1);
  EXPECT_THAT(calls, ElementsAre("first 1", "third 1")) << "the one added during the call waits";
  calls.clear();
  list.Invoke(2);
  EXPECT_THAT(calls, ElementsAre("third 2", "added 2"));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_FALSE(list.Remove(second));
}

}  // namespace
}  // namespace Engine
