/*
 * Checks transforms through a real World, since parenting, sibling order of roots and change
 * tracking all pass through it. The cases cover pose composition and cache invalidation, both
 * forms of SetParent, sibling moves, activity inherited from a new parent, and the list of changed
 * transforms. Expected positions are worked out by hand from small poses.
 */
#include "engine/core/transform.h"

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Engine {
namespace {

// Compares per component within 0.0001, as rotations by 90 degrees leave small rounding errors. A
// failure prints both vectors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                        << b.y << "," << b.z;
}

// The fixture's world owns the objects, so Make can hand out plain references that last until the
// test ends.
class TransformTest : public ::testing::Test {
 protected:
  World world;
  Transform& Make(const char* name, Transform* parent = nullptr) { return world.CreateGameObject(name, parent).transform(); }
};

TEST_F(TransformTest, WorldPoseFollowsParentsAndCacheInvalidates) {
  Transform& root = Make("root");
  Transform& child = Make("child", &root);
  Transform& grandchild = Make("grandchild", &child);
  root.SetLocalPosition({10, 0, 0});
  root.SetLocalEulerAngles({0, 90, 0});  // forward (+Z) turns to +X
  root.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  grandchild.SetLocalPosition({0, 1, 0});
  // The child's one unit forward is doubled by the root's scale and turned to +X: 10 + 2 = 12.
  ExpectNear(child.position(), {12, 0, 0});
  // The grandchild's one unit up also doubles, and yaw leaves it vertical.
  ExpectNear(grandchild.position(), {12, 2, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(grandchild.lossyScale(), {2, 2, 2});

  root.SetLocalPosition({0, 0, 0});  // the cached children must follow
  ExpectNear(grandchild.position(), {2, 2, 0});
  ExpectNear(grandchild.InverseTransformPoint(grandchild.position()), {0, 0, 0});

  // Setting a world position under a turned, scaled parent stores a converted local one, here
  // (-2.5, 2.5, 2.5).
  child.SetPosition({5, 5, 5});
  ExpectNear(child.position(), {5, 5, 5});
  ExpectNear(root.InverseTransformPoint({5, 5, 5}), child.localPosition());
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalPose) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  Transform& item = Make("item");
  a.SetPosition({1, 0, 0});
  b.SetPosition({0, 0, 5});
  b.SetLocalScale({2, 2, 2});
  item.SetPosition({3, 3, 3});

  // Keeping the world pose under b rewrites the local one: (3, 3, 3 - 5) / 2 gives (1.5, 1.5, -1),
  // and the scale becomes 0.5.
  ASSERT_TRUE(item.SetParent(&b, true));
  ExpectNear(item.position(), {3, 3, 3});
  ExpectNear(item.lossyScale(), {1, 1, 1});
  // Now the local pose stays and the world position follows a, which adds 1 on x.
  ASSERT_TRUE(item.SetParent(&a, false));
  ExpectNear(item.localPosition(), {1.5f, 1.5f, -1.0f});
  ExpectNear(item.position(), {2.5f, 1.5f, -1.0f});
  EXPECT_FALSE(a.SetParent(&item));  // a cycle is refused
  EXPECT_EQ(item.parent(), &a);
  ASSERT_TRUE(item.SetParent(nullptr));
  EXPECT_EQ(item.parent(), nullptr);
  EXPECT_EQ(a.childCount(), 0u);
}

TEST_F(TransformTest, SiblingIndexOrdersChildrenAndRoots) {
  Transform& p = Make("p");
  Transform& c0 = Make("c0", &p);
  Transform& c1 = Make("c1", &p);
  Transform& c2 = Make("c2", &p);
  c2.SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0), &c2);
  EXPECT_EQ(c0.GetSiblingIndex(), 1);
  // An index past the end is clamped to last, leaving c2, c1, c0.
  c0.SetSiblingIndex(5);
  EXPECT_EQ(p.GetChild(2), &c0);
  EXPECT_EQ(c1.GetSiblingIndex(), 1);

  Transform& q = Make("q");
  // Roots have sibling order too, kept by the scene: p was created first, so q is at 1.
  EXPECT_EQ(q.GetSiblingIndex(), 1);
  q.SetAsFirstSibling();
  EXPECT_EQ(world.activeScene()->GetRootGameObjects().front(), &q.gameObject());
}

TEST_F(TransformTest, ReparentUnderInactiveParentDeactivatesInHierarchy) {
  Transform& off = Make("off");
  off.gameObject().SetActive(false);
  Transform& item = Make("item");
  // Reparenting recomputes the inherited activity; the item's own active flag is untouched, which
  // is why it comes back once unparented.
  item.SetParent(&off);
  EXPECT_FALSE(item.gameObject().activeInHierarchy());
  item.SetParent(nullptr);
  EXPECT_TRUE(item.gameObject().activeInHierarchy());
}

TEST_F(TransformTest, TrackedTransformsAreListedOncePerMoveAfterARead) {
  // root -> arm -> hand, with arm and hand tracked and read (their poses current); `other` is not tracked.
  struct Case {
    const char* what;
    void (*act)(Transform& root, Transform& arm, Transform& hand, Transform& other);
    // Names in the order they were listed. MarkDirty lists a transform before it visits the
    // children, so a parent comes first.
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"nothing moved", [](Transform&, Transform&, Transform&, Transform&) {}, {}},
      {"an untracked transform moved",
       [](Transform&, Transform&, Transform&, Transform& other) { other.SetLocalPosition({1, 0, 0}); }, {}},
      {"moved twice without a read in between",
       [](Transform&, Transform&, Transform& hand, Transform&) {
         hand.SetLocalPosition({1, 0, 0});
         hand.SetLocalScale({2, 2, 2});
       },
       {"hand"}},
      {"moved, read, moved again",
       [](Transform&, Transform&, Transform& hand, Transform&) {
         hand.SetLocalPosition({1, 0, 0});
         (void)hand.position();
         hand.SetLocalPosition({2, 0, 0});
       },
       {"hand", "hand"}},
      {"an untracked ancestor moved: the tracked ones below are listed",
       [](Transform& root, Transform&, Transform&, Transform&) { root.SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0))); },
       {"arm", "hand"}},
      {"the parent moved twice with only its own pose read between: the child is still stale and listed once",
       [](Transform&, Transform& arm, Transform&, Transform&) {
         // The first move lists arm and hand. Reading arm leaves hand stale, so the second move
         // lists arm and stops at hand.
         arm.SetLocalPosition({1, 0, 0});
         (void)arm.position();
         arm.SetLocalPosition({2, 0, 0});
       },
       {"arm", "hand", "arm"}},
      {"re-parented", [](Transform&, Transform&, Transform& hand, Transform& other) { hand.SetParent(&other, false); },
       {"hand"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world per case keeps one case's list and poses from leaking into the next.
    World w;
    Transform& root = w.CreateGameObject("root").transform();
    Transform& arm = w.CreateGameObject("arm", &root).transform();
    Transform& hand = w.CreateGameObject("hand", &arm).transform();
    Transform& other = w.CreateGameObject("other").transform();
    // Tracking goes on before the read below, which refreshes hand and, through UpdateCache, its
    // ancestors arm and root.
    arm.SetTracksChanges(true);
    hand.SetTracksChanges(true);
    (void)hand.position();
    std::vector<ObjectId> listed;
    w.TakeChangedTransforms(listed);
    EXPECT_TRUE(listed.empty()) << "turning tracking on lists nothing by itself";

    c.act(root, arm, hand, other);
    w.TakeChangedTransforms(listed);
    std::vector<std::string> names;
    for (ObjectId id : listed) names.push_back(static_cast<Transform*>(w.Resolve(id))->gameObject().name());
    EXPECT_EQ(names, c.listed);
    w.TakeChangedTransforms(listed);
    EXPECT_TRUE(listed.empty()) << "taking the list empties it";
  }
}

}  // namespace
}  // namespace Engine
