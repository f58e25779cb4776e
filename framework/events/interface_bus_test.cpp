/*
 * Checks which object InterfaceBus returns when priorities differ or tie, how an entry is removed,
 * and what remains of a destroyed component. Entry lists are static per type, so each test holds a
 * guard that empties them before and after.
 */
#include "framework/events/interface_bus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "framework/core/static_state.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;

struct IService {
  virtual ~IService() = default;
  int id = 0;
  bool operator==(const IService& o) const { return id == o.id; }  // value equality must not matter
};
struct Service : IService {
  explicit Service(int i) { id = i; }
};

struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

TEST(InterfaceBus, HighestPriorityFirstAndEarliestAmongEquals) {
  StaticStateGuard guard;
  using Bus = InterfaceBus<IService>;
  Service low(1), high(2), lowToo(3);
  EXPECT_EQ(Bus::Get(), nullptr);

  // low and lowToo tie at priority 0 and high has 5, so the order is high, low, lowToo although
  // high is registered second.
  Bus::Register(&low);
  Bus::Register(&high, 5);
  Bus::Register(&lowToo, Bus::DEFAULT_PRIORITY);
  EXPECT_EQ(Bus::Get(), &high);
  EXPECT_THAT(Bus::GetAll(), ElementsAre(&high, &low, &lowToo));

  Bus::Remove(&high);
  EXPECT_EQ(Bus::Get(), &low);
  Bus::Remove(&low);
  EXPECT_EQ(Bus::Get(), &lowToo);
  EXPECT_EQ(Bus::GetEntryCount(), 1);
}

TEST(InterfaceBus, PriorityWinsWhateverTheRegistrationOrder) {
  StaticStateGuard guard;
  using Bus = InterfaceBus<IService>;
  Service zero(1), five(2);
  Bus::Register(&five, 5);
  Bus::Register(&zero, 0);
  EXPECT_EQ(Bus::Get(), &five);
}

TEST(InterfaceBus, RemoveMatchesTheSameObjectOnly) {
  StaticStateGuard guard;
  using Bus = InterfaceBus<IService>;
  // The two compare equal by id 7, yet removing lookalike must leave both entries in place;
  // removing registered then takes out one of its two.
  Service registered(7), lookalike(7);
  Bus::Register(&registered);
  Bus::Register(&registered);
  Bus::Remove(&lookalike);
  EXPECT_EQ(Bus::GetEntryCount(), 2);
  Bus::Remove(&registered);
  EXPECT_EQ(Bus::GetEntryCount(), 1);
  EXPECT_EQ(Bus::Get(), &registered);
}

TEST(InterfaceBus, DestroyedComponentReadsAsAbsent) {
  StaticStateGuard guard;
  Engine::World world;
  struct Grid : Engine::Behaviour {};
  Grid& grid = world.CreateGameObject("grid").AddComponent<Grid>();
  Grid& spare = world.CreateGameObject("spare").AddComponent<Grid>();
  InterfaceBus<Grid>::Register(&grid);
  InterfaceBus<Grid>::Register(&spare);
  // The dead entry stays first in line, so Get gives nullptr instead of falling back to spare, and
  // the count remains 2.
  world.DestroyImmediate(&grid.gameObject());
  EXPECT_EQ(InterfaceBus<Grid>::Get(), nullptr);
  EXPECT_THAT(InterfaceBus<Grid>::GetAll(), ElementsAre(nullptr, &spare));
  EXPECT_EQ(InterfaceBus<Grid>::GetEntryCount(), 2);
}

}  // namespace
}  // namespace Zephlark::Orlimo
