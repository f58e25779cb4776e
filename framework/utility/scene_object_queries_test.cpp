/*
 * Checks the nearest and farthest picks and the component lookups against real objects in a world.
 * The fixture owns that world and places named objects at world positions, and the tests then pass
 * pointers or handles to them through the queries. Results are compared by address, so a match
 * means the very same object or component.
 */
#include "framework/utility/scene_object_queries.h"

#include <array>
#include <list>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;
using namespace SceneQueries;

class Coin : public Engine::Behaviour {
 public:
  // The tests only look this component up, so it asks for no frame moments.
  Coin() { SetFrameMoments(Engine::FrameMoment::None); }
};
class Magnet : public Engine::Behaviour {
 public:
  Magnet() { SetFrameMoments(Engine::FrameMoment::None); }
};

class SceneObjectQueriesTest : public ::testing::Test {
 protected:
  // The position is set in world space after the parent is attached, so a child ends up at the
  // given point wherever its parent stands.
  Engine::GameObject& At(const char* name, glm::vec3 position, Engine::Transform* parent = nullptr) {
    Engine::GameObject& go = world.CreateGameObject(name, parent);
    go.transform().SetPosition(position);
    return go;
  }
  Engine::World world;
};

TEST_F(SceneObjectQueriesTest, ClosestAndFarthestGoByWorldPositionAndTiesGoToTheLater) {
  // The child's local position is small, its world position far: the world position counts.
  Engine::GameObject& holder = At("holder", {100, 0, 0});
  Engine::GameObject& near = At("near", {1, 0, 0});
  // Its local x is 2, since the holder stands at 100.
  Engine::GameObject& child = At("child", {102, 0, 0}, &holder.transform());
  Engine::GameObject& twinA = At("twinA", {0, 0, 5});
  Engine::GameObject& twinB = At("twinB", {0, 5, 0});

  // From the origin the squared distances are 1 and 102 * 102 = 10404.
  const std::vector<Engine::GameObject*> objects{&near, &child};
  EXPECT_EQ(SelectClosest(objects, glm::vec3(0)), &near);
  EXPECT_EQ(SelectFarthest(objects, glm::vec3(0)), &child);
  const std::vector<const Engine::Transform*> transforms{&near.transform(), &child.transform()};
  // From x = 101 the order turns round: the child is 1 away and near is 100 away.
  EXPECT_EQ(SelectClosest(transforms, glm::vec3(101, 0, 0)), &child.transform());
  EXPECT_EQ(SelectFarthest(transforms, glm::vec3(101, 0, 0)), &near.transform());

  // Both twins have squared distance 25. The comparers are strict, so an equal contender takes the
  // lead in both directions.
  const std::list<Engine::GameObject*> twins{&twinA, &twinB};
  EXPECT_EQ(SelectClosest(twins, glm::vec3(0)), &twinB);
  EXPECT_EQ(SelectFarthest(twins, glm::vec3(0)), &twinB);

  EXPECT_THROW(SelectClosest(std::vector<Engine::Transform*>{}, glm::vec3(0)), InvalidOperationError);
  // The null comes second, so the error arises while the loop measures contenders, after a valid
  // first leader.
  EXPECT_THROW(SelectFarthest(std::vector<Engine::GameObject*>{&near, nullptr}, glm::vec3(0)), NullReferenceError);
}

TEST_F(SceneObjectQueriesTest, ComponentsAreLookedUpOnEachItemsObject) {
  Engine::GameObject& plain = At("plain", glm::vec3(0));
  Engine::GameObject& rich = At("rich", glm::vec3(0));
  Coin& coin = rich.AddComponent<Coin>();
  Magnet& magnet = rich.AddComponent<Magnet>();
  Engine::GameObject& later = At("later", glm::vec3(0));
  Coin& laterCoin = later.AddComponent<Coin>();

  // Scene objects, components of another type on the same objects, and handles.
  const std::vector<Engine::GameObject*> objects{&plain, nullptr, &rich};
  // The result keeps one slot per item: a plain object and a null pointer both give nullptr, so
  // indices still match the source.
  EXPECT_THAT(SelectComponent<Coin>(objects), ElementsAre(nullptr, nullptr, &coin));
  const std::array<Engine::Component*, 2> components{&magnet, &plain.transform()};
  EXPECT_THAT(SelectComponent<Coin>(components), ElementsAre(&coin, nullptr));

  EXPECT_EQ(FirstComponent<Coin>(objects), &coin);
  // The order of the items decides, not the order of creation: later is listed first, so its coin
  // wins.
  EXPECT_EQ(FirstComponentOrDefault<Coin>(std::vector<Engine::GameObject*>{&later, &rich}), &laterCoin);
  EXPECT_EQ(FirstComponentOrDefault<Magnet>(std::vector<Engine::GameObject*>{&plain, &later}), nullptr);
  EXPECT_THROW(FirstComponent<Magnet>(std::vector<Engine::GameObject*>{&plain, &later}), InvalidOperationError);
  EXPECT_THROW(FirstComponent<Coin>(std::vector<Engine::GameObject*>{}), InvalidOperationError);

  // Made while both objects are alive; the first one then outlives its object.
  std::vector<Engine::Handle<Engine::GameObject>> handles{Engine::Handle<Engine::GameObject>(&rich),
                                                          Engine::Handle<Engine::GameObject>(&later)};
  world.DestroyImmediate(&rich);
  EXPECT_THAT(SelectComponent<Coin>(handles), ElementsAre(nullptr, &laterCoin)) << "a destroyed object has nothing";
  // The search passes over the destroyed object's handle and goes on to the next item.
  EXPECT_EQ(FirstComponent<Coin>(handles), &laterCoin);
}

}  // namespace
}  // namespace Zephlark::Orlimo
