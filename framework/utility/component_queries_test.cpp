/*
 * Checks the tag and layer searches against one fixed tree that the fixture builds anew for each
 * test. Names() turns the found pointers into texts, which the matchers compare. Object searches
 * are checked in order, while the component results that mix several objects are compared without
 * order, because the filter may shuffle them.
 */
#include "framework/utility/component_queries.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using namespace Extensions;

class Marker : public Engine::Behaviour {
 public:
  // No test here steps the world, so the component needs no frame calls.
  Marker() { SetFrameMoments(Engine::FrameMoment::None); }
};
class Other : public Engine::Behaviour {
 public:
  Other() { SetFrameMoments(Engine::FrameMoment::None); }
};

std::vector<std::string> Names(const std::vector<Engine::GameObject*>& objects) {
  std::vector<std::string> names;
  for (const Engine::GameObject* go : objects) names.push_back(go->name());
  return names;
}
// A vector of GameObject pointers fits both overloads equally well and the non-template one wins,
// so this one serves the component lists.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& components) {
  std::vector<std::string> names;
  for (const T* c : components) names.push_back(c->name());
  return names;
}

// root (Enemy, layer 3)
// +- a (Enemy, layer 3)    Marker
// |  +- a1 (Enemy)         Marker, Marker
// |  +- a2 (layer 3)       Marker
// +- b (layer 3)           Other
//    +- b1 (Enemy, inactive) Marker
//       +- b11 (Enemy)     Marker
class ComponentQueriesTest : public ::testing::Test {
 protected:
  ComponentQueriesTest() {
    root.SetTag("Enemy");
    root.SetLayer(3);
    // The root matches by tag, layer and component, so a search that wrongly includes or skips the
    // starting object shows up.
    root.AddComponent<Marker>();
    Engine::GameObject& a = Make("a", root, "Enemy", 3);
    a.AddComponent<Marker>();
    Engine::GameObject& a1 = Make("a1", a, "Enemy", 0);
    a1.AddComponent<Marker>();
    a1.AddComponent<Marker>();
    Make("a2", a, "Untagged", 3).AddComponent<Marker>();
    Make("b", root, "Untagged", 3).AddComponent<Other>();
    Engine::GameObject& b1 = Make("b1", *world.FindGameObject("b"), "Enemy", 0);
    b1.AddComponent<Marker>();
    Make("b11", b1, "Enemy", 0).AddComponent<Marker>();
    // b11 stays active itself but sits under an inactive parent, and the default component search
    // must leave out both.
    b1.SetActive(false);
  }
  Engine::GameObject& Make(const char* name, Engine::GameObject& parent, const char* tag, int layer) {
    Engine::GameObject& go = world.CreateGameObject(name, &parent.transform());
    go.SetTag(tag);
    go.SetLayer(layer);
    return go;
  }
  Engine::World world;
  // Must stay below `world`: members are initialised in declaration order, and this one calls it.
  Engine::GameObject& root = world.CreateGameObject("root");
};

TEST_F(ComponentQueriesTest, DescendantsByTagOrLayerComeDepthFirstWithoutTheParent) {
  // b1 and b11 are listed although inactive, and they are reached through b, which does not have
  // the tag.
  EXPECT_THAT(Names(GetChildsWithTag(root.transform(), "Enemy")), ElementsAre("a", "a1", "b1", "b11"));
  EXPECT_THAT(Names(GetChildsWithLayer(root.transform(), 3)), ElementsAre("a", "a2", "b"));
  EXPECT_THAT(Names(GetChildsWithLayer(root.transform(), 0)), ElementsAre("a1", "b1", "b11"));
  EXPECT_THAT(GetChildsWithTag(root.transform(), "Player"), IsEmpty());
  EXPECT_THAT(GetChildsWithTag(world.FindGameObject("a2")->transform(), "Enemy"), IsEmpty()) << "a leaf has none";
}

TEST_F(ComponentQueriesTest, ComponentsInChildrenAreFilteredByTheirObjectsTagOrLayer) {
  const Marker& onRoot = *root.GetComponent<Marker>();
  // a1 appears twice because the result has one entry per component, not per object.
  EXPECT_THAT(Names(GetComponentsInChildrenWithTag<Marker>(onRoot, "Enemy")),
              UnorderedElementsAre("root", "a", "a1", "a1"));
  EXPECT_THAT(Names(GetComponentsInChildrenWithTag<Marker>(onRoot, "Enemy", true)),
              UnorderedElementsAre("root", "a", "a1", "a1", "b1", "b11"));
  EXPECT_THAT(Names(GetComponentsInChildrenWithLayer<Marker>(onRoot, 3)), UnorderedElementsAre("root", "a", "a2"));
  // Misses at both ends: each removal pulls in an item that must be tested as well.
  EXPECT_THAT(Names(GetComponentsInChildrenWithLayer<Marker>(onRoot, 0)), ElementsAre("a1", "a1"));
  EXPECT_THAT(Names(GetComponentsInChildrenWithLayer<Other>(onRoot, 3)), ElementsAre("b"));
  // The one Other sits on the untagged b, so the filter has to empty the list.
  EXPECT_THAT(GetComponentsInChildrenWithTag<Other>(onRoot, "Enemy"), IsEmpty());
  const Marker& onA2 = *world.FindGameObject("a2")->GetComponent<Marker>();
  // a2 is untagged while a and root above it carry the tag, so a search going upwards would find
  // something.
  EXPECT_THAT(GetComponentsInChildrenWithTag<Marker>(onA2, "Enemy"), IsEmpty()) << "only downwards from the object";
}

}  // namespace
}  // namespace Zephlark::Orlimo
