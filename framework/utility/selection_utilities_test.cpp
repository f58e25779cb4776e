/*
 * Tests the general leader-against-contender pick, the closest and farthest position queries built
 * on it, and the comparer that goes by identity. The first tests vary the comparer over the same
 * words to show that it alone settles both the direction and the ties. The last one uses the
 * identity comparer in a list search and as both functors of a hash set.
 */
#include "framework/utility/selection_utilities.h"

#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "framework/utility/reference_equality_comparer.h"
#include "framework/utility/scene_queries.h"
#include "framework/utility/sequence_extensions.h"

namespace Zephlark::Orlimo {
namespace {

TEST(SelectionUtilities, TheComparerDecidesWhetherTheLeaderStays) {
  const std::vector<std::string> words = {"bb", "a", "cc", "ddd", "ee"};
  auto length = [](const std::string& s) { return s.size(); };
  // Strict: the leader stays only when strictly better, so ties go to the later item.
  EXPECT_EQ(SelectionUtilities::SelectFittest(words, length, [](size_t l, size_t c) { return l > c; }), "ddd");
  // The lengths are 2, 1, 2, 3, 2: "a" takes the lead from "bb" because 2 < 1 is false, and then
  // stays to the end.
  EXPECT_EQ(SelectionUtilities::SelectFittest(words, length, [](size_t l, size_t c) { return l < c; }), "a");
  const std::vector<std::string> ties = {"bb", "cc", "a"};
  // With > the equal "cc" replaces "bb"; with >= in the next check the leader survives a tie, so
  // the earlier item is kept.
  EXPECT_EQ(SelectionUtilities::SelectFittest(ties, length, [](size_t l, size_t c) { return l > c; }), "cc");
  EXPECT_EQ(SelectionUtilities::SelectFittest(ties, length, [](size_t l, size_t c) { return l >= c; }), "bb");

  // Stored as the named function types too.
  SelectionUtilities::CriteriaCalculator<std::string, size_t> calculator = length;
  SelectionUtilities::CriteriaComparer<size_t> shortest = [](const size_t& l, const size_t& c) { return l <= c; };
  EXPECT_EQ(SelectionUtilities::SelectFittest(words, calculator, shortest), "a");
}

TEST(SelectionUtilities, EmptySequenceHasNoFittest) {
  const std::vector<int> empty;
  try {
    // Neither lambda runs, as the empty check comes before the first item is read.
    SelectionUtilities::SelectFittest(empty, [](int v) { return v; }, [](int, int) { return true; });
    FAIL() << "no error";
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Sequence contains no elements");
  }
  EXPECT_THROW(SceneQueries::SelectClosest(std::vector<glm::vec3>{}, glm::vec3(0)), InvalidOperationError);
}

TEST(SceneQueries, ClosestAndFarthestPositions) {
  const std::vector<glm::vec3> points = {{5, 0, 0}, {1, 1, 0}, {0, 0, -3}, {-9, 0, 0}};
  // The squared distances from the origin are 25, 2, 9 and 81, so the sign of a coordinate plays
  // no part.
  EXPECT_EQ(SceneQueries::SelectClosest(points, glm::vec3(0)), glm::vec3(1, 1, 0));
  EXPECT_EQ(SceneQueries::SelectFarthest(points, glm::vec3(0)), glm::vec3(-9, 0, 0));
  // Measured from x = 4 the first point is 1 away, while (1, 1, 0) has a squared distance of 9 + 1
  // = 10.
  EXPECT_EQ(SceneQueries::SelectClosest(points, glm::vec3(4, 0, 0)), glm::vec3(5, 0, 0));

  const std::vector<glm::vec3> equal = {{2, 0, 0}, {0, 0, 2}};
  EXPECT_EQ(SceneQueries::SelectClosest(equal, glm::vec3(0)), glm::vec3(0, 0, 2)) << "a tie goes to the later";
  EXPECT_EQ(SceneQueries::SelectFarthest(equal, glm::vec3(0)), glm::vec3(0, 0, 2)) << "a tie goes to the later";
}

TEST(ReferenceEqualityComparer, OnlyTheSameObjectIsEqual) {
  const std::vector<std::string> names = {"x", "x", "y"};
  const auto& comparer = ReferenceEqualityComparer<std::string>::Default;
  EXPECT_FALSE(comparer(names[0], names[1])) << "equal texts, different objects";
  EXPECT_TRUE(comparer(names[1], names[1]));
  // The index is 1 although names[0] holds the same text, since addresses are compared. This needs
  // IndexOf to walk the list by reference; copies would never match.
  EXPECT_EQ(Extensions::IndexOf(names, names[1], comparer), 1);
  // The temporary string is an object of its own, so it is not found.
  EXPECT_EQ(Extensions::IndexOf(names, std::string("x"), comparer), -1);

  // The comparer fills both roles: its one-argument call hashes, its two-argument call compares.
  std::unordered_set<const std::string*, ReferenceEqualityComparer<std::string>, ReferenceEqualityComparer<std::string>>
      set;
  set.insert(&names[0]);
  set.insert(&names[1]);
  // The same address again, so the set stays at two entries.
  set.insert(&names[0]);
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(comparer.GetHashCode(&names[2]), comparer.GetHashCode(&names[2]));
  EXPECT_TRUE(comparer.Equals(&names[2], &names[2]));
}

}  // namespace
}  // namespace Zephlark::Orlimo
