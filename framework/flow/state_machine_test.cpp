/*
 * Checks the order in which a machine enables, enters, disables and exits its states. The fixture
 * builds a machine with three recording child states, A, B and C, which write each moment to one
 * shared journal. A test usually steps one frame so that A is entered, clears the journal, makes
 * its transitions and compares what was written. Because a transition runs inside the call, most
 * results can be read without another frame.
 */
#include "framework/flow/state_machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/static_state.h"
#include "framework/flow/state.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// Notes every moment as "<name>.<moment>"; OnExit also notes which state the machine calls current.
class RecordingState : public State {
 public:
  Journal* journal = nullptr;
  int frames = 0;
  // Optional hook that runs after the entry is noted; a test uses it to start a transition from
  // inside OnEnter.
  std::function<void()> onEnter;

  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnFrame() override { ++frames; }
  void OnEnter() override {
    Note("enter");
    if (onEnter) onEnter();
  }
  void OnExit() override {
    // Both the machine and its current state can be null, and "none" stands for either case.
    State* current = StateMachine() ? StateMachine()->CurrentState() : nullptr;
    Note("exit(current=" + (current ? current->name() : std::string("none")) + ")");
  }

 private:
  void Note(const std::string& moment) {
    if (journal) journal->push_back(name() + "." + moment);
  }
};

struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

class StateMachineTest : public ::testing::Test {
 protected:
  // Declared first and so destroyed last: the second reset comes after the world's end.
  StaticStateGuard guard;
  Journal journal;  // outlives the world, whose end still disables states
  Engine::World world;
  StateMachine* machine = nullptr;
  RecordingState *a = nullptr, *b = nullptr, *c = nullptr;

  StateMachineTest() {
    world.CreateScene("Level");
    machine = &Build("Machine", {"A", "B", "C"});
    // The casts hold because Build adds nothing but RecordingState components to the list.
    a = static_cast<RecordingState*>(machine->states[0].Get());
    b = static_cast<RecordingState*>(machine->states[1].Get());
    c = static_cast<RecordingState*>(machine->states[2].Get());
  }

  // A machine with one child object per state, as a level's state rig is built.
  StateMachine& Build(const std::string& name, std::vector<std::string> stateNames) {
    // The machine is added before its states exist, yet its OnCreated walks the list to call
    // Setup. The scope spans the whole loop so that the list is full by then; otherwise the states
    // would have no machine and would not be disabled.
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateGameObject(name);
    StateMachine& m = root.AddComponent<StateMachine>();
    for (const auto& stateName : stateNames) {
      auto& s = world.CreateGameObject(stateName, &root.transform()).AddComponent<RecordingState>();
      s.journal = &journal;
      m.states.push_back(&s);
    }
    return m;
  }
  std::string Current() const { return machine->CurrentState() ? machine->CurrentState()->name() : "none"; }
  std::vector<bool> Enabled() const { return {a->enabled(), b->enabled(), c->enabled()}; }
};

TEST_F(StateMachineTest, StatesStartDisabledAndTheFirstIsEnteredOnTheMachinesFirstFrame) {
  // No frame has run yet, so Setup must have reached the states during creation.
  EXPECT_EQ(a->StateMachine(), machine);
  EXPECT_EQ(c->StateMachine(), machine);
  EXPECT_THAT(Enabled(), ElementsAre(false, false, false));
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(machine->Started());

  world.Step();
  EXPECT_TRUE(machine->Started());
  // The state's own enabled handling runs before its entry.
  EXPECT_THAT(journal, ElementsAre("A.enabled", "A.enter"));
  EXPECT_THAT(Enabled(), ElementsAre(true, false, false));
}

TEST_F(StateMachineTest, NextStateWalksTheArrayAndWrapsAround) {
  world.Step();
  journal.clear();
  // The index goes 0, 1, 2 and then (2 + 1) % 3 = 0, which brings A back.
  machine->TransitionToNextState();
  machine->TransitionToNextState();
  EXPECT_EQ(Current(), "C");
  machine->TransitionToNextState();
  EXPECT_EQ(Current(), "A");
  // The new index is stored before the old state exits.
  EXPECT_THAT(journal, ElementsAre("A.disabled", "A.exit(current=B)", "B.enabled", "B.enter",   //
                                   "B.disabled", "B.exit(current=C)", "C.enabled", "C.enter",   //
                                   "C.disabled", "C.exit(current=A)", "A.enabled", "A.enter"));
  EXPECT_THAT(Enabled(), ElementsAre(true, false, false));
}

TEST_F(StateMachineTest, TransitionAtTheCurrentIndexExitsAndReentersTheSameState) {
  world.Step();
  machine->TransitionAt(1);
  journal.clear();
  machine->TransitionAt(1);
  EXPECT_THAT(journal, ElementsAre("B.disabled", "B.exit(current=B)", "B.enabled", "B.enter"));
  EXPECT_EQ(Current(), "B");
}

TEST_F(StateMachineTest, OnlyTheCurrentStateGetsFrames) {
  world.StepFrames(3);  // first frame enters A; A joins the frame calls on that frame
  // The transition falls between frames, so C is enabled before both of the next two frames and
  // counts exactly 2.
  machine->TransitionAt(2);
  world.StepFrames(2);
  EXPECT_EQ(b->frames, 0);
  EXPECT_EQ(c->frames, 2);
  // A has already exited, so its count must stay the same over one more frame, whatever it was.
  int framesOfA = a->frames;
  world.Step();
  EXPECT_EQ(a->frames, framesOfA);
}

TEST_F(StateMachineTest, DisablingTheMachineExitsTheCurrentStateAndEnablingReentersIt) {
  world.Step();
  machine->TransitionAt(1);
  journal.clear();
  machine->SetEnabled(false);
  EXPECT_THAT(Enabled(), ElementsAre(false, false, false));
  // The index stays 1 while the machine is disabled, and the machine has already started, so
  // OnEnabled enters B at once instead of waiting for a frame.
  machine->SetEnabled(true);
  EXPECT_THAT(journal, ElementsAre("B.disabled", "B.exit(current=B)", "B.enabled", "B.enter"));
  EXPECT_EQ(Current(), "B");
  EXPECT_THAT(Enabled(), ElementsAre(false, true, false));
}

TEST_F(StateMachineTest, DisablingBeforeTheFirstFrameExitsTheFirstStateThatWasNeverEntered) {
  machine->SetEnabled(false);
  // There is no "A.disabled" here: Setup had already disabled A, so Exit finds the flag unchanged
  // and only OnExit leaves a note.
  EXPECT_THAT(journal, ElementsAre("A.exit(current=A)"));
  journal.clear();
  // Enabled again before its first frame: the entry waits for that frame.
  machine->SetEnabled(true);
  EXPECT_TRUE(journal.empty());
  world.Step();
  EXPECT_THAT(journal, ElementsAre("A.enabled", "A.enter"));
}

TEST_F(StateMachineTest, TransitionToFindsTheStateByIdentity) {
  world.Step();
  machine->TransitionTo(*c);
  EXPECT_EQ(Current(), "C");
  EXPECT_EQ(machine->CurrentStateIndex(), 2);
}

TEST_F(StateMachineTest, RefusedTransitionsLeaveTheMachineAsItWas) {
  StateMachine& other = Build("Other", {"X"});
  // This step also enters X, which writes to the same journal; the clear below removes those notes
  // along with B's entry.
  world.Step();
  machine->TransitionAt(1);
  journal.clear();

  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"a state of another machine",
       [&] {
         try {
           machine->TransitionTo(*other.states[0].Get());
           ADD_FAILURE() << "no error";
         } catch (const std::invalid_argument& e) {
           EXPECT_STREQ(e.what(), "Given State does not exist in StateMachine!");
         }
       }},
      {"an index past the array", [&] { EXPECT_THROW(machine->TransitionAt(3), ArgumentOutOfRangeError); }},
      {"a negative index", [&] { EXPECT_THROW(machine->TransitionAt(-1), ArgumentOutOfRangeError); }},
  };
  // All cases share one machine, which works because a refused call changes nothing: the checks
  // after each case also confirm the starting point of the next. With three states, 3 is the first
  // index past the end.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    test.call();
    EXPECT_EQ(Current(), "B");
    EXPECT_THAT(Enabled(), ElementsAre(false, true, false));
    EXPECT_TRUE(journal.empty());
  }
}

TEST_F(StateMachineTest, AStateThatMovesOnInItsEntryHandsOverWithinTheCall) {
  world.Step();
  // The outer call stores index 1 and enters B; B's entry then calls TransitionAt(2), which exits
  // B and enters C before the outer call returns. The outer call has nothing left to do after
  // that, so C is entered once.
  b->onEnter = [&] { machine->TransitionToNextState(); };
  journal.clear();
  machine->TransitionToNextState();
  EXPECT_EQ(Current(), "C");
  EXPECT_THAT(journal, ElementsAre("A.disabled", "A.exit(current=B)", "B.enabled", "B.enter", "B.disabled",
                                   "B.exit(current=C)", "C.enabled", "C.enter"));
  EXPECT_THAT(Enabled(), ElementsAre(false, false, true));
}

TEST_F(StateMachineTest, AMachineWithoutStatesRefusesToMoveOn) {
  StateMachine& empty = Build("Empty", {});
  world.Step();
  // The index is still 0, but 0 is already outside an empty list, so the first frame entered
  // nothing.
  EXPECT_EQ(empty.CurrentState(), nullptr);
  // The empty list has to be caught before the next index is computed, since that takes a
  // remainder by the number of states.
  EXPECT_THROW(empty.TransitionToNextState(), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace Zephlark::Orlimo
