/*
 * Checks the name hash first, then the animator running on an object in a real World. No test
 * steps a frame: state changes happen inside the Play, SetTrigger and activation calls, so the
 * results can be read straight after them. MakeHole builds a two-state machine whose listener
 * appends to `entered`, which shows the order of entries and not just the final state. The later
 * tests use bare or purpose-built animators where the hole's transitions would get in the way.
 */
#include "engine/standins/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;

TEST(StringToHashTest, IsTheFixedFnv1aOfTheName) {
  // Fixed values: ids kept in content must mean the same thing in every build.
  EXPECT_EQ(static_cast<uint32_t>(StringToHash("")), 0x811c9dc5u);
  // StringToHash returns an int, and 0xe40c292c is above the largest int, so the value is negative
  // there. The cast compares the same 32 bits as unsigned.
  EXPECT_EQ(static_cast<uint32_t>(StringToHash("a")), 0xe40c292cu);
  EXPECT_EQ(static_cast<uint32_t>(StringToHash("foobar")), 0xbf9cf968u);
  // A string joined at run time must hash like the literal, since only the characters count.
  EXPECT_EQ(Animator::StringToHash("Push"), StringToHash(std::string("Pu") + "sh"));
  EXPECT_NE(StringToHash("Push"), StringToHash("push"));
}

class AnimatorTest : public ::testing::Test {
 protected:
  World world;
  std::vector<std::string> entered;
  // Only Open is added by AddState. The tests still enter Closed, so they rely on AddTransition
  // making the states it names known.
  Animator& MakeHole() {
    Animator& a = world.CreateGameObject("hole").AddComponent<Animator>();
    a.AddState("Open");
    a.AddTransition("Open", "Close", "Closed");
    a.AddTransition("", "Reset", "Open");  // from any state
    a.stateChanged().Add([this](const std::string& s) { entered.push_back(s); });
    return a;
  }
};

TEST_F(AnimatorTest, TriggersFireTheirTransitionOnceAndAreTaken) {
  Animator& a = MakeHole();
  // The component was added before it had states or a listener. Switching the object off and on
  // runs the entry again, now with both, and gives the first "Open" in `entered`.
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);  // enabling enters the entry state
  EXPECT_EQ(a.currentStateName(), "Open");

  a.SetTrigger("Close");
  EXPECT_EQ(a.currentStateName(), "Closed");
  EXPECT_FALSE(a.GetTrigger("Close")) << "the transition takes its trigger";
  a.SetTrigger(Animator::StringToHash("Close"));
  EXPECT_EQ(a.currentStateName(), "Closed");
  EXPECT_TRUE(a.GetTrigger("Close")) << "no transition from Closed: the trigger waits";

  // Reset moves Closed to Open. Entering Open tries the transitions again and finds the Close left
  // from before, so one call adds both "Open" and "Closed" to the list.
  a.SetTrigger("Reset");  // any-state transition; in Open, the waiting Close fires at once
  EXPECT_THAT(entered, ElementsAre("Open", "Closed", "Open", "Closed"));
  EXPECT_FALSE(a.GetTrigger("Close"));

  // No Close is waiting this time, so the animator stays in Open. No transition uses Nothing, so
  // it would stay set without the ResetTrigger.
  a.SetTrigger("Reset");
  a.SetTrigger("Nothing");
  a.ResetTrigger("Nothing");
  EXPECT_FALSE(a.GetTrigger("Nothing"));
  EXPECT_EQ(a.currentStateName(), "Open");
}

TEST_F(AnimatorTest, PlayEntersKnownStatesAndReportsUnknownOnes) {
  Animator& a = MakeHole();
  a.Play("Closed");
  EXPECT_EQ(a.currentStateName(), "Closed");
  EXPECT_EQ(a.currentStateHash(), StringToHash("Closed"));
  a.Play("Plinko");
  EXPECT_EQ(a.currentStateName(), "Closed") << "an unknown state selects nothing new";
  EXPECT_TRUE(world.log().Contains(LogSeverity::Warning, "no state named 'Plinko'"));
  a.Play(StringToHash("Open"));
  EXPECT_EQ(a.currentStateName(), "Open");
}

TEST_F(AnimatorTest, ReenablingReturnsToTheEntryStateAndDropsWaitingTriggers) {
  Animator& a = MakeHole();
  a.Play("Closed");
  a.SetTrigger("Close");  // waits in Closed
  a.SetFloat("Fill", 0.4f);
  // The waiting Close has to be dropped before Open is entered. If it were still set, the entry
  // would fire it and the state would end as Closed.
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  EXPECT_EQ(a.currentStateName(), "Open");
  EXPECT_FALSE(a.GetTrigger("Close"));
  EXPECT_FLOAT_EQ(a.GetFloat("Fill"), 0.4f) << "parameters other than triggers are kept";
}

TEST_F(AnimatorTest, ParametersAreKeptPerKindAndEveryRequestIsRecorded) {
  Animator& a = world.CreateGameObject("gate").AddComponent<Animator>();
  const int fill = StringToHash("GateFilling");
  a.SetFloat(fill, 1.05f);
  a.SetBool("Open", true);
  // This animator has no transitions, so nothing takes the trigger and it can be compared with the
  // bool of the same name.
  a.SetTrigger("Open");
  a.Play("Missing");
  EXPECT_FLOAT_EQ(a.GetFloat("GateFilling"), 1.05f);
  EXPECT_FLOAT_EQ(a.GetFloat("Never"), 0.0f);
  EXPECT_TRUE(a.GetBool("Open"));
  EXPECT_TRUE(a.GetTrigger("Open")) << "a bool and a trigger of the same name are separate";
  a.SetBool("Open", false);
  EXPECT_TRUE(a.GetTrigger("Open"));
  // The order is that of the calls. The Play of an unknown state is recorded too, while the Get
  // calls in between leave no entry.
  EXPECT_THAT(a.requests(), ElementsAre(AnimatorRequest{AnimatorRequestKind::SetFloat, fill, 1.05f},
                                        AnimatorRequest{AnimatorRequestKind::SetBool, StringToHash("Open"), 1.0f},
                                        AnimatorRequest{AnimatorRequestKind::SetTrigger, StringToHash("Open"), 0.0f},
                                        AnimatorRequest{AnimatorRequestKind::Play, StringToHash("Missing"), 0.0f},
                                        AnimatorRequest{AnimatorRequestKind::SetBool, StringToHash("Open"), 0.0f}));
  EXPECT_EQ(a.CountRequests(AnimatorRequestKind::SetBool), 2u);
  EXPECT_EQ(a.CountRequests(AnimatorRequestKind::SetTrigger, StringToHash("Open")), 1u);
}

TEST_F(AnimatorTest, TheRecordStaysBounded) {
  Animator& a = world.CreateGameObject("button").AddComponent<Animator>();
  // Ids start at 1 because CountRequests reads an id of 0 as any id.
  for (int i = 0; i < 1000; ++i) a.SetTrigger(i + 1);
  EXPECT_LE(a.requests().size(), Animator::RequestCapacity);
  EXPECT_GE(a.requests().size(), Animator::RequestCapacity / 2);
  EXPECT_EQ(a.requests().back().id, 1000) << "the newest requests are the ones kept";
}

// Each move uses up a trigger, so a ring ends when the set triggers run out: two triggers allow
// two moves.
TEST_F(AnimatorTest, ARingOfTransitionsStops) {
  Animator& a = world.CreateGameObject("ring").AddComponent<Animator>();
  a.AddState("A");
  a.AddTransition("A", "Go", "B");
  a.AddTransition("B", "Back", "A");
  a.SetTrigger("Back");  // waits: we are not in B yet
  a.Play("A");
  a.SetTrigger("Go");  // A -> B takes Go, B -> A takes Back, then nothing is left
  EXPECT_EQ(a.currentStateName(), "A");
  EXPECT_FALSE(a.GetTrigger("Go"));
  EXPECT_FALSE(a.GetTrigger("Back"));
}

}  // namespace
}  // namespace Engine
