/*
 * Checks the bootstrap order, the singleton registration and the look-ups of ModuleRegistry with
 * modules that write their hooks into a shared journal. The fixture puts one registry into the
 * world's ResourceTable, so the bootstrap and Load() find it there instead of in the asset folder.
 * Tests fill registry.modules, run the bootstrap or a look-up, then compare the journal and the
 * stored instances. Since the instances live in static slots, the static state is reset around
 * each test.
 */
#include "framework/core/module_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/bootstrapper.h"
#include "framework/core/null_reference_error.h"
#include "framework/core/resource_table.h"
#include "framework/core/singleton_module.h"
#include "framework/core/static_state.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// Records its hooks into a journal as "<tag>.Init" and "<tag>.Second".
template <class Base>
class Recording : public Base {
 public:
  Recording(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  void Init() override {
    _journal.push_back(_tag + ".Init");
    // Runs after the entry is written, so an Init whose onInit throws still shows up in the
    // journal.
    if (onInit) onInit();
  }
  void InitSecondPass() override { _journal.push_back(_tag + ".Second"); }
  std::function<void()> onInit;

 private:
  Journal& _journal;
  std::string _tag;
};

// The concrete class is the argument of SingletonModule, so ModuleA and ModuleB each get a static
// slot of their own.
class ModuleA : public Recording<SingletonModule<ModuleA>> {
  using Recording::Recording;
};
class ModuleB : public Recording<SingletonModule<ModuleB>> {
  using Recording::Recording;
};
// Derives from Module directly, so it takes part in the bootstrap without an Instance() to look it
// up by.
class PlainModule : public Recording<Module> {
  using Recording::Recording;
};
class NeverRegistered : public SingletonModule<NeverRegistered> {};

// Resets on both ends, so a test neither inherits registered instances nor leaves its own behind,
// even when it fails halfway.
struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

class ModuleRegistryTest : public ::testing::Test {
 protected:
  // Declared first, so it is built before the modules and destroyed after them; the last reset
  // then runs when they are gone.
  StaticStateGuard guard;
  // Must precede the modules, which keep a reference to it.
  Journal journal;
  Engine::World world;
  ResourceTable& resources = world.Service<ResourceTable>();
  ModuleRegistry registry;
  ModuleA a{journal, "A"};
  ModuleB b{journal, "B"};
  PlainModule plain{journal, "P"};

  ModuleRegistryTest() { resources.Add("ModuleRegistry", registry); }
};

TEST_F(ModuleRegistryTest, EveryInitRunsBeforeAnySecondPassInRegistryOrder) {
  // Neither the declaration order nor the alphabet gives this sequence, so the expected journal
  // can only come from the registry's order.
  registry.modules = {&b, &plain, &a};
  Bootstrapper::Bootstrap();
  EXPECT_THAT(journal, ElementsAre("B.Init", "P.Init", "A.Init", "B.Second", "P.Second", "A.Second"));
  EXPECT_EQ(&ModuleA::Instance(), &a);
  EXPECT_EQ(&ModuleB::Instance(), &b);
}

TEST_F(ModuleRegistryTest, ModuleReadingAnotherInItsInitMustComeAfterIt) {
  ModuleA* seen = nullptr;
  b.onInit = [&] { seen = &ModuleA::Instance(); };

  registry.modules = {&a, &b};
  Bootstrapper::Bootstrap();
  EXPECT_EQ(seen, &a);
}

TEST_F(ModuleRegistryTest, ReadingAModuleListedLaterStopsTheBootstrap) {
  // B is registered and has logged B.Init before this look-up throws, while A, at index 1, has no
  // stored instance yet.
  b.onInit = [&] { ModuleA::Instance(); };
  registry.modules = {&b, &a, &plain};
  try {
    Bootstrapper::Bootstrap();
    FAIL() << "expected the no-instance error of ModuleA";
  } catch (const OrlimoCommonException& e) {
    EXPECT_STREQ(e.what(),
                 "No instances of ModuleA is registered! Make sure you have an instance registered on the ModuleRegistry.");
  }
  EXPECT_THAT(journal, ElementsAre("B.Init"));
  EXPECT_EQ(ModuleA::TryGetInstance(), nullptr);
  EXPECT_EQ(&ModuleB::Instance(), &b);  // registered before its Init ran
}

TEST_F(ModuleRegistryTest, SecondEntryOfASingletonRaisesAndTheFirstStaysRegistered) {
  ModuleA other{journal, "A2"};
  struct Case {
    const char* name;
    Module* second;
  };
  for (Case c : {Case{"same asset twice", &a}, Case{"two assets of one class", &other}}) {
    SCOPED_TRACE(c.name);
    // In the second round `a` is still registered from the first; without the reset index 0 would
    // already raise.
    ResetStaticState();
    journal.clear();
    registry.modules = {&a, c.second, &plain};
    try {
      registry.Bootstrap();
      FAIL() << "expected the already-registered error";
    } catch (const OrlimoCommonException& e) {
      EXPECT_STREQ(e.what(),
                   "An instance of ModuleA was already registered! Make sure you have only one of it registered on the "
                   "ModuleRegistry.");
    }
    EXPECT_EQ(&ModuleA::Instance(), &a);
    EXPECT_THAT(journal, ElementsAre("A.Init"));  // the bootstrap stopped at the second entry
  }
}

TEST_F(ModuleRegistryTest, EmptyEntryRaisesAndLaterEntriesAreNotBootstrapped) {
  registry.modules = {&a, nullptr, &b};
  EXPECT_THROW(registry.Bootstrap(), NullReferenceError);
  EXPECT_THAT(journal, ElementsAre("A.Init"));
  EXPECT_EQ(ModuleB::TryGetInstance(), nullptr);
}

TEST_F(ModuleRegistryTest, MissingOrSeveralRegistriesStopTheBootstrapBeforeAnyModule) {
  ModuleRegistry second;
  // Both registries list `a`, so an empty journal proves that neither was used.
  second.modules = {&a};
  registry.modules = {&a};
  struct Case {
    const char* name;
    std::vector<ModuleRegistry*> registries;
    const char* message;
  };
  const Case cases[] = {
      {"none", {}, "No instances of ModuleRegistry found! Make sure an instance exists under the root of a Resources folder."},
      {"two",
       {&registry, &second},
       "Multiple instances of ModuleRegistry found! Make sure there is only one instance under the roots of all "
       "Resources folders combined."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also drops the registry the fixture added, so the table holds exactly this case's entries:
    // none, then two.
    resources.Clear();
    for (ModuleRegistry* r : c.registries) resources.Add("ModuleRegistry", *r);
    try {
      Bootstrapper::Bootstrap();
      FAIL() << "expected the registry to be refused";
    } catch (const OrlimoCommonException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_THROW(ModuleA::Instance(), OrlimoCommonException);
  }
}

TEST_F(ModuleRegistryTest, RegistryIsLookedUpAgainOnEveryCall) {
  ModuleRegistry replacement;
  EXPECT_EQ(&ModuleRegistry::Load(), &registry);
  // Without this the table would hold two registries and Load() would raise instead of returning
  // the replacement.
  resources.Clear();
  resources.Add("ModuleRegistry", replacement);
  EXPECT_EQ(&ModuleRegistry::Load(), &replacement);
}

TEST_F(ModuleRegistryTest, GetModulesReturnsTheFirstEntryOfTheTypeOrNothing) {
  PlainModule secondPlain{journal, "P2"};
  registry.modules = {&b, &plain, &secondPlain};
  EXPECT_EQ(ModuleRegistry::LoadModule<PlainModule>(), &plain);
  EXPECT_EQ(ModuleRegistry::LoadModule<ModuleB>(), &b);
  EXPECT_EQ(ModuleRegistry::LoadModule<ModuleA>(), nullptr);
  registry.modules = {nullptr, &a};  // an empty entry is no reason to raise here
  EXPECT_EQ(registry.GetModules<ModuleA>(), &a);
  EXPECT_TRUE(journal.empty());  // no bootstrap needed
}

TEST_F(ModuleRegistryTest, InstanceRaisesWhenNothingIsRegisteredOrTheModuleIsGone) {
  EXPECT_THROW(NeverRegistered::Instance(), OrlimoCommonException);
  EXPECT_EQ(NeverRegistered::NoInstanceExceptionMessage(),
            "No instances of NeverRegistered is registered! Make sure you have an instance registered on the "
            "ModuleRegistry.");

  auto shortLived = std::make_unique<ModuleA>(journal, "A");
  shortLived->Bootstrap();
  EXPECT_EQ(&ModuleA::Instance(), shortLived.get());
  // Destroying the module expires its lifetime token, so the slot reads as absent although its
  // pointer is still set.
  shortLived.reset();
  EXPECT_THROW(ModuleA::Instance(), OrlimoCommonException);
  a.Bootstrap();  // a destroyed instance does not block the next registration
  EXPECT_EQ(&ModuleA::Instance(), &a);
}

}  // namespace
}  // namespace Zephlark::Orlimo
