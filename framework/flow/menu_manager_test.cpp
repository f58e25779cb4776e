#include "framework/flow/menu_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/static_state.h"
#include "framework/flow/menu.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

class MenuA : public Menu<MenuA> {};
class MenuB : public Menu<MenuB> {};
class MenuC : public Menu<MenuC> {};
// A menu that leaves with a fade and counts the ends of its closes.
class FadingMenu : public Menu<FadingMenu> {
 public:
  int* closedCalls = nullptr;
  void OnClosed() override {
    if (closedCalls) ++*closedCalls;
  }
};
// Notes when the object it is on is switched on and off.
struct OnOffCounter : Engine::Behaviour {
  int* enabled = nullptr;
  int* disabled = nullptr;
  void OnEnabled() override { ++*enabled; }
  void OnDisabled() override { ++*disabled; }
};

struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

class MenuTest : public ::testing::Test {
 protected:
  // Declared first, so it is destroyed last: the second reset runs after the world and its objects
  // are gone.
  StaticStateGuard guard;
  Journal journal;  // outlives the world, whose end still disables states
  Engine::World world;

  MenuTest() {
    world.CreateScene("Level");
    // The builder is empty, so loading this scene leaves neither menus nor a manager behind.
    world.RegisterScene("Next", [](Engine::World&, Engine::Scene&) {});
  }

  // A menu on its own canvas object; the default open and close handling reaches the callbacks,
  // which note the menu and whether its object is shown at that moment.
  template <class T>
  T& AddMenu(const std::string& name, bool active = true) {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& go = world.CreateGameObject(name);
    go.AddComponent<Engine::Canvas>();
    T& menu = go.AddComponent<T>();
    menu.OpenEvent.Add([this, name](T& m) { journal.push_back(name + ".open(shown=" + Shown(m) + ")"); });
    menu.CloseEvent.Add([this, name](T& m) { journal.push_back(name + ".close(shown=" + Shown(m) + ")"); });
    go.SetActive(active);
    return menu;
  }
  static std::string Shown(Menu<>& m) { return m.gameObject().activeSelf() ? "yes" : "no"; }

  MenuManager& AddManager(std::vector<Menu<>*> menus, bool hasInitialMenu = false, int initialMenuIndex = 0) {
    // The fields below are filled after AddComponent but inside the scope. Tests see the initial
    // menu open without stepping a frame, so the manager must start up from these values when the
    // scope ends.
    Engine::World::BuildScope scope(world);
    MenuManager& manager = world.CreateGameObject("Menus").AddComponent<MenuManager>();
    for (Menu<>* m : menus) manager.menus.push_back(m);
    manager.hasInitialMenu = hasInitialMenu;
    manager.initialMenuIndex = initialMenuIndex;
    return manager;
  }

  struct Three {
    MenuA* a;
    MenuB* b;
    MenuC* c;
    MenuManager* manager;
  };
  Three BuildThree(bool hasInitialMenu = false, int initialMenuIndex = 0) {
    // The braced list is evaluated left to right, so A, B and C are created in that order. The
    // manager is null until the next line, since it needs the three pointers.
    Three t{&AddMenu<MenuA>("A"), &AddMenu<MenuB>("B"), &AddMenu<MenuC>("C"), nullptr};
    t.manager = &AddManager({t.a, t.b, t.c}, hasInitialMenu, initialMenuIndex);
    return t;
  }
  static std::vector<bool> ShownFlags(const Three& t) {
    return {t.a->gameObject().activeSelf(), t.b->gameObject().activeSelf(), t.c->gameObject().activeSelf()};
  }
};

TEST_F(MenuTest, TheManagerStartsWithEveryMenuHiddenAndNoneOpen) {
  Three t = BuildThree();
  // The menus were added active and no frame has run, so the manager hides them as part of its own
  // creation.
  EXPECT_THAT(ShownFlags(t), ElementsAre(false, false, false));
  EXPECT_EQ(t.manager->ActiveMenu(), nullptr);
  EXPECT_EQ(MenuManager::Instance(), t.manager);
  EXPECT_TRUE(journal.empty());
}

TEST_F(MenuTest, TheInitialMenuIsOpenAfterCreationAndTheOthersHidden) {
  Three t = BuildThree(true, 2);
  EXPECT_THAT(ShownFlags(t), ElementsAre(false, false, true));
  EXPECT_EQ(t.manager->ActiveMenu(), t.c);
  // Hiding A and B at the start is not a close: neither of them runs its close callback.
  EXPECT_THAT(journal, ElementsAre("C.open(shown=yes)"));
}

TEST_F(MenuTest, OpeningAnotherMenuClosesTheOpenOneFirst) {
  Three t = BuildThree();
  MenuA::Open();
  MenuB::Open();
  // The flags pin the order inside each step: an object is hidden before its close callback runs
  // and shown before its open callback runs.
  EXPECT_THAT(journal, ElementsAre("A.open(shown=yes)", "A.close(shown=no)", "B.open(shown=yes)"));
  EXPECT_THAT(ShownFlags(t), ElementsAre(false, true, false));
  EXPECT_EQ(t.manager->ActiveMenu(), t.b);
}

TEST_F(MenuTest, OpeningTheOpenMenuAgainDoesNothing) {
  Three t = BuildThree();
  MenuA::Open();
  MenuA::Open();
  // The manager's own entry point must ignore a repeated open just as the static one does.
  t.manager->OpenMenu(*t.a);
  EXPECT_THAT(journal, ElementsAre("A.open(shown=yes)"));
}

TEST_F(MenuTest, ClosingAnyMenuClosesTheOpenOne) {
  Three t = BuildThree();
  MenuB::Open();
  MenuA::Close();  // A is not open: B, the open one, closes
  EXPECT_THAT(journal, ElementsAre("B.open(shown=yes)", "B.close(shown=no)"));
  EXPECT_THAT(ShownFlags(t), ElementsAre(false, false, false));
  journal.clear();
  MenuA::Close();  // nothing open: nothing happens
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(t.manager->ActiveMenu(), nullptr);
}

TEST_F(MenuTest, AMenuThatStartsInactiveIsStillFound) {
  // The object is inactive from the start, so the lookup has to include inactive objects.
  MenuA& hidden = AddMenu<MenuA>("A", false);
  EXPECT_EQ(MenuA::Instance(), &hidden);
  EXPECT_EQ(MenuB::Instance(), nullptr);
}

TEST_F(MenuTest, WithoutAManagerCloseDoesNothingAndOpenRaises) {
  MenuA& a = AddMenu<MenuA>("A", false);
  EXPECT_NO_THROW(MenuA::Close());
  try {
    MenuA::Open();
    ADD_FAILURE() << "no error";
  } catch (const OrlimoCommonException& e) {
    EXPECT_THAT(e.Message(), ::testing::HasSubstr("no MenuManager in the loaded scenes to open MenuA"));
  }
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_TRUE(journal.empty());
}

TEST_F(MenuTest, OpeningAMenuTheSceneDoesNotHoldRaises) {
  MenuA& a = AddMenu<MenuA>("A");
  // The manager holds only A and the scene has no MenuB, so the open below must fail before it
  // closes A.
  AddManager({&a});
  MenuA::Open();
  EXPECT_THROW(MenuB::Open(), OrlimoCommonException);
  EXPECT_EQ(MenuManager::Instance()->ActiveMenu(), &a);  // the open menu stays open
}

TEST_F(MenuTest, ASecondManagerAndASecondMenuOfAClassRemoveThemselves) {
  Three t = BuildThree();
  MenuA& extraA = AddMenu<MenuA>("A2");
  // This manager asks for A2 to be open at the start, so it would show up as a rival if it were
  // not turned away.
  MenuManager& extraManager = AddManager({&extraA}, true, 0);
  // Handles are taken before the step, because the plain references dangle once the extras have
  // removed themselves.
  Engine::Handle<MenuA> extraMenuHandle(&extraA);
  Engine::Handle<MenuManager> extraManagerHandle(&extraManager);
  world.Step();
  EXPECT_FALSE(extraMenuHandle.IsAlive());
  EXPECT_FALSE(extraManagerHandle.IsAlive());
  EXPECT_EQ(MenuManager::Instance(), t.manager);
  EXPECT_EQ(MenuA::Instance(), t.a);
  MenuA::Open();
  EXPECT_EQ(t.manager->ActiveMenu(), t.a);
}

TEST_F(MenuTest, MenusMadeWhileTheOldOnesAreBeingDestroyedTakeOver) {
  // The next level is built in the frame in which the previous one is destroyed.
  Three old = BuildThree(true, 0);
  // Destroy only queues the removal, so the old and the new menu A exist side by side until the
  // step below. The lookups must prefer the one that is not queued.
  world.Destroy(&old.a->gameObject());
  world.Destroy(&old.manager->gameObject());
  MenuA& newA = AddMenu<MenuA>("NewA");
  MenuManager& newManager = AddManager({&newA}, true, 0);
  EXPECT_EQ(MenuManager::Instance(), &newManager);
  EXPECT_EQ(MenuA::Instance(), &newA);
  EXPECT_EQ(MenuB::Instance(), old.b);  // nothing replaces B: the old one still serves
  world.Step();
  // An assertion rather than an expectation: if the new manager were gone, the reference used
  // below would dangle.
  ASSERT_EQ(MenuManager::Instance(), &newManager);
  EXPECT_EQ(MenuA::Instance(), &newA);
  EXPECT_EQ(newManager.ActiveMenu(), &newA);
  EXPECT_TRUE(newA.gameObject().activeSelf());
}

TEST_F(MenuTest, ADestroyedMenuLetsGoOfItsCallbacks) {
  // Each callback below keeps a copy of the token, so its count falls back to 1, the test's own
  // copy, only when both callbacks have been destroyed.
  auto token = std::make_shared<int>(0);
  MenuA& a = AddMenu<MenuA>("A");
  a.OpenEvent.Add([token](MenuA&) {});
  a.CloseEvent.Add([token](MenuA&) {});
  // Keep the menu's object: only the component goes.
  world.DestroyImmediate(&a);
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(MenuTest, AfterASceneChangeTheInstancesAreLookedUpAgain) {
  Three first = BuildThree();
  MenuA::Open();
  world.LoadScene("Next");
  world.Step();
  // Only the static lookups are checked from here on, since the pointers in the first set belong
  // to the scene that was left.
  EXPECT_EQ(MenuA::Instance(), nullptr);
  EXPECT_EQ(MenuManager::Instance(), nullptr);
  EXPECT_NO_THROW(MenuA::Close());

  // The lookups have just returned null, and that answer must not stick once new objects exist.
  Three second = BuildThree();
  EXPECT_EQ(MenuManager::Instance(), second.manager);
  EXPECT_EQ(MenuB::Instance(), second.b);
  MenuB::Open();
  EXPECT_EQ(second.manager->ActiveMenu(), second.b);
  (void)first;
}

TEST_F(MenuTest, AHiddenMenuGetsNoFrames) {
  struct Counting : Menu<Counting> {
    int frames = 0;
    void OnFrame() override { ++frames; }
  };
  Engine::GameObject& go = world.CreateGameObject("Counting");
  Counting& menu = go.AddComponent<Counting>();
  // Adding the manager is what hides the menu, and with it stops its frames.
  AddManager({&menu});
  world.StepFrames(2);
  EXPECT_EQ(menu.frames, 0);
  Counting::Open();
  world.StepFrames(2);
  // The exact number is left open, so the test does not depend on whether the first frame after
  // opening counts.
  EXPECT_GT(menu.frames, 0);
}

// A fading menu with a button over its middle, a child that counts its switching on and off, and
// its manager.
struct FadingSetup {
  FadingMenu* menu;
  Engine::Button* button;
  MenuManager* manager;
};

class MenuFadeTest : public MenuTest {
 protected:
  static constexpr float Seconds = 0.25f;
  int closedCalls = 0, childOn = 0, childOff = 0;

  FadingSetup BuildFading() {
    FadingMenu& menu = AddMenu<FadingMenu>("F");
    Engine::Button* button = nullptr;
    {
      Engine::World::BuildScope scope(world);
      menu.closeSeconds = Seconds;
      menu.closedCalls = &closedCalls;
      button = &Engine::UiBuild::Control<Engine::Button>(world, menu.transform(), "Button", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                         {300.0f, 300.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
      auto& counter = world.CreateGameObject("Child", &menu.transform()).AddComponent<OnOffCounter>();
      counter.enabled = &childOn;
      counter.disabled = &childOff;
    }
    MenuManager& manager = AddManager({&menu});
    return {&menu, button, &manager};
  }
  static float Alpha(const Menu<>& m) { return Engine::EffectiveCanvasGroupState(m.gameObject()).alpha; }
};

TEST_F(MenuFadeTest, AFadingMenuIsClosedAtOnceAndStaysDrawnWithItsInputOffUntilItsFadeEnds) {
  FadingSetup f = BuildFading();
  FadingMenu::Open();
  ASSERT_TRUE(Engine::Press(*f.button));  // open, it takes presses
  FadingMenu::Close();
  // Closed for everyone who asks, and its close handling ran once, while it is still shown.
  EXPECT_EQ(f.manager->ActiveMenu(), nullptr);
  EXPECT_TRUE(f.menu->IsClosing());
  EXPECT_TRUE(f.manager->HasClosingMenu());
  EXPECT_THAT(journal, ElementsAre("F.open(shown=yes)", "F.close(shown=yes)"));
  EXPECT_EQ(closedCalls, 0);
  // Fading: shown, fainter every frame, and a press goes through it.
  std::vector<float> alphas;
  for (int i = 0; i < 4; ++i) {
    world.Step();
    alphas.push_back(Alpha(*f.menu));
  }
  EXPECT_TRUE(f.menu->gameObject().activeSelf());
  EXPECT_LT(alphas.front(), 1.0f);
  EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend())) << "the fade goes back";
  EXPECT_GT(alphas.back(), 0.0f);
  EXPECT_FALSE(Engine::Press(*f.button));
  // Gone after its time: switched off, OnClosed once, the close handling not repeated.
  world.StepSeconds(Seconds);
  EXPECT_FALSE(f.menu->gameObject().activeSelf());
  EXPECT_FALSE(f.menu->IsClosing());
  EXPECT_FALSE(f.manager->HasClosingMenu());
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(childOff, 2);  // once when the manager hid it at the start, once now
  EXPECT_THAT(journal, ElementsAre("F.open(shown=yes)", "F.close(shown=yes)"));
  // Opened again it is whole: opaque and taking presses.
  FadingMenu::Open();
  EXPECT_FLOAT_EQ(Alpha(*f.menu), 1.0f);
  EXPECT_TRUE(Engine::Press(*f.button));
}

TEST_F(MenuFadeTest, AMenuOpenedAgainDuringItsFadeIsOpenWholeAndStaysOpen) {
  FadingSetup f = BuildFading();
  FadingMenu::Open();
  FadingMenu::Close();
  world.StepFrames(3);
  const int onBefore = childOn, offBefore = childOff;
  FadingMenu::Open();
  EXPECT_THAT(journal, ElementsAre("F.open(shown=yes)", "F.close(shown=yes)", "F.open(shown=yes)"));
  EXPECT_EQ(f.manager->ActiveMenu(), f.menu);
  EXPECT_FALSE(f.menu->IsClosing());
  EXPECT_FALSE(f.manager->HasClosingMenu());
  // Switched off and on as after a cut, so what it holds starts afresh.
  EXPECT_EQ(childOff - offBefore, 1);
  EXPECT_EQ(childOn - onBefore, 1);
  EXPECT_FLOAT_EQ(Alpha(*f.menu), 1.0f);
  // The fade it left does not come back to switch it off.
  world.StepSeconds(2.0f * Seconds);
  EXPECT_TRUE(f.menu->gameObject().activeSelf());
  EXPECT_EQ(closedCalls, 0);
  EXPECT_TRUE(Engine::Press(*f.button));
  // And a later close fades again from the start.
  FadingMenu::Close();
  world.Step();
  EXPECT_TRUE(f.menu->IsClosing());
  EXPECT_GT(Alpha(*f.menu), 0.5f);
}

TEST_F(MenuFadeTest, TheNextMenuOpensAtOnceWhileTheClosedOneFadesOverIt) {
  FadingSetup f = BuildFading();
  MenuB& b = AddMenu<MenuB>("B");
  f.manager->menus.push_back(&b);
  b.gameObject().SetActive(false);
  FadingMenu::Open();
  MenuB::Open();
  EXPECT_THAT(journal, ElementsAre("F.open(shown=yes)", "F.close(shown=yes)", "B.open(shown=yes)"));
  EXPECT_EQ(f.manager->ActiveMenu(), &b);
  EXPECT_TRUE(f.menu->gameObject().activeSelf());
  world.StepSeconds(2.0f * Seconds);
  EXPECT_FALSE(f.menu->gameObject().activeSelf());
  EXPECT_TRUE(b.gameObject().activeSelf());
  EXPECT_EQ(f.manager->ActiveMenu(), &b);
  EXPECT_EQ(closedCalls, 1);
}

TEST_F(MenuFadeTest, AFadeEndsWithItsManagerAndGoesWithItsLevel) {
  {
    // The manager switched off: the menu goes at once.
    FadingSetup f = BuildFading();
    FadingMenu::Open();
    FadingMenu::Close();
    world.Step();
    f.manager->gameObject().SetActive(false);
    EXPECT_FALSE(f.menu->gameObject().activeSelf());
    EXPECT_FALSE(f.menu->IsClosing());
    EXPECT_EQ(closedCalls, 1);
  }
  world.LoadScene("Next");
  world.Step();
  closedCalls = 0;
  {
    // The level unloads during the fade: nothing is left to end it, and the next level's menus
    // work as ever.
    FadingSetup f = BuildFading();
    FadingMenu::Open();
    FadingMenu::Close();
    world.Step();
    world.Destroy(&f.menu->gameObject());
    world.Destroy(&f.manager->gameObject());
    FadingSetup next = BuildFading();
    EXPECT_NO_THROW(world.StepSeconds(2.0f * Seconds));
    EXPECT_EQ(closedCalls, 0);
    EXPECT_EQ(MenuManager::Instance(), next.manager);
    FadingMenu::Open();
    EXPECT_EQ(next.manager->ActiveMenu(), next.menu);
    EXPECT_TRUE(Engine::Press(*next.button));
  }
}

}  // namespace
}  // namespace Zephlark::Orlimo
