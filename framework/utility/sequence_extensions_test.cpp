/*
 * Exercises the sequence helpers and, at the end, the list helpers, mostly on one short constant
 * list and one empty one. The cases centre on the edges: indices outside the list, items that are
 * absent, counts of zero or below, and empty input. Helpers differ in how they take an empty list:
 * some throw, while others return a plain value, and the tests pin down which does which.
 */
#include "framework/utility/sequence_extensions.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/utility/list_utility.h"

namespace Zephlark::Orlimo {
namespace {

using namespace Extensions;

const std::vector<std::string> Abc = {"a", "b", "c"};
const std::vector<int> Empty;

TEST(SequenceExtensions, WrapAndContainIndex) {
  // Pairs of index and expected result for a list of three: -4 is two below -6, so it wraps to 2,
  // and 7 leaves 1.
  const int wraps[][2] = {{-1, 2}, {3, 0}, {1, 1}, {-4, 2}, {7, 1}};
  for (const auto& c : wraps) EXPECT_EQ(WrapIndex(Abc, c[0]), c[1]) << c[0];
  // An empty list makes the modulus zero, which has no answer.
  EXPECT_THROW(WrapIndex(Empty, 0), OrlimoCommonException);

  EXPECT_TRUE(ContainsIndex(Abc, 0));
  EXPECT_TRUE(ContainsIndex(Abc, 2));
  EXPECT_FALSE(ContainsIndex(Abc, 3));
  EXPECT_FALSE(ContainsIndex(Abc, -1));
  // Index 0 is refused too when there is nothing to index.
  EXPECT_FALSE(ContainsIndex(Empty, 0));
}

TEST(SequenceExtensions, IndexOfUsesTheGivenEquality) {
  EXPECT_EQ(IndexOf(Abc, std::string("b")), 1);
  EXPECT_EQ(IndexOf(Abc, std::string("B")), -1);
  // Compares first letters without regard to case, so "C" finds "c" at 2.
  auto sameLetter = [](const std::string& x, const std::string& y) { return std::tolower(x[0]) == std::tolower(y[0]); };
  EXPECT_EQ(IndexOf(Abc, std::string("C"), sameLetter), 2);
  EXPECT_EQ(IndexOf(std::vector<int>{4, 4, 4}, 4), 0) << "the first equal item";
}

TEST(SequenceExtensions, NextIndexAndItemWrapAround) {
  EXPECT_EQ(GetNextIndexCircular(Abc, 2), 0);
  EXPECT_EQ(GetNextIndexCircular(Abc, 0), 1);
  EXPECT_EQ(GetNextIndexCircular(Abc, std::string("c")), 0);
  EXPECT_EQ(GetNextIndexCircular(Abc, std::string("a")), 1);
  // IndexOf gives -1 for an absent item, and -1 + 1 is index 0.
  EXPECT_EQ(GetNextIndexCircular(Abc, std::string("zz")), 0) << "an absent item starts over";
  EXPECT_EQ(GetNextItemCircular(Abc, std::string("b")), "c");
  EXPECT_EQ(GetNextItemCircular(Abc, 2), "a");

  // For a list of ints an int is an index; an item needs a comparer.
  const std::vector<int> numbers = {5, 6, 7};
  EXPECT_EQ(GetNextIndexCircular(numbers, 1), 2);
  // With a comparer the 7 is looked up as an item: it sits at index 2, and 3 wraps to 0.
  EXPECT_EQ(GetNextIndexCircular(numbers, 7, std::equal_to<>{}), 0);
  EXPECT_EQ(GetNextItemCircular(numbers, 5, std::equal_to<>{}), 6);
  EXPECT_EQ(GetNextItemCircular(numbers, 5), 5) << "index 5 + 1 wraps to 0";

  EXPECT_THROW(GetNextIndexCircular(Empty, 0), OrlimoCommonException);
  // The absent item leads to index 0, but wrapping by a count of zero still throws.
  EXPECT_THROW(GetNextIndexCircular(std::vector<std::string>{}, std::string("a")), OrlimoCommonException);
}

TEST(SequenceExtensions, MultisetComparisonAndOrder) {
  struct Case {
    std::vector<int> first, second;
    bool same;
  };
  // The pair {1, 1, 2} and {1, 2, 2} has the same length and the same distinct values; only the
  // number of repeats tells them apart.
  const Case cases[] = {
      {{1, 2, 2, 3}, {2, 3, 1, 2}, true}, {{}, {}, true},          {{1, 2}, {1, 2, 2}, false},
      {{1, 1, 2}, {1, 2, 2}, false},      {{3}, {4}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasSameElementsWith(c.first, c.second), c.same);
  EXPECT_EQ(Order(std::vector<int>{3, -1, 2, -1}), (std::vector<int>{-1, -1, 2, 3}));
}

TEST(SequenceExtensions, FilterRepeatAndPop) {
  int a = 1, b = 2;
  std::vector<int*> pointers = {&a, nullptr, &b, nullptr};
  EXPECT_EQ(WhereNotNull(pointers), (std::vector<int*>{&a, &b}));

  EXPECT_EQ(Repeat(std::string("x"), 3), (std::vector<std::string>{"x", "x", "x"}));
  EXPECT_TRUE(Repeat(1, 0).empty());
  // The sign has to be tested before the count becomes a size_t, where -1 would turn into a huge
  // size.
  EXPECT_THROW(Repeat(1, -1), ArgumentOutOfRangeError);

  std::vector<int> list = {1, 2};
  EXPECT_EQ(PopLast(list), 2);
  EXPECT_EQ(PopLast(list), 1);
  EXPECT_THROW(PopLast(list), ArgumentOutOfRangeError);
}

TEST(SequenceExtensions, RandomIndexAndItemCoverTheList) {
  // A fixed seed makes the draws repeatable. With 300 draws over three items, missing one would be
  // very unlikely for a uniform generator.
  Engine::Random random(23);
  std::set<std::string> seen;
  for (int i = 0; i < 300; ++i) {
    int index = GetRandomIndex(random, Abc);
    ASSERT_TRUE(ContainsIndex(Abc, index));
    seen.insert(GetRandomItem(random, Abc));
  }
  EXPECT_EQ(seen.size(), 3u);
  // The index of an empty list is 0 and names no item, so GetRandomItem compares it with the count
  // and throws.
  EXPECT_EQ(GetRandomIndex(random, Empty), 0);
  EXPECT_THROW(GetRandomItem(random, Empty), ArgumentOutOfRangeError);
}

TEST(ListUtility, LastResizeAndFastRemoval) {
  std::vector<std::string> list = {"a", "b", "c", "d"};
  EXPECT_EQ(ListUtility::GetLast(list), "d");
  // An empty list gives no value here, whereas RemoveLast further down throws.
  EXPECT_EQ(ListUtility::GetLast(std::vector<int>{}), std::nullopt);

  // Fast removal gives up the order: "d" moves into slot 1 instead of the later items shifting
  // down.
  ListUtility::RemoveAtFast(list, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "d", "c"})) << "the last item fills the gap";
  // Index 2 is the last one now, so nothing has to fill a gap.
  ListUtility::RemoveAtFast(list, 2);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "d"}));
  EXPECT_THROW(ListUtility::RemoveAtFast(list, 2), ArgumentOutOfRangeError);
  EXPECT_THROW(ListUtility::RemoveAtFast(list, -1), ArgumentOutOfRangeError);

  EXPECT_EQ(ListUtility::RemoveLast(list), "d");
  // Growing from one item to three adds copies of the fill value; shrinking afterwards cuts the
  // tail and leaves "q" unused.
  ListUtility::Resize(list, 3, std::string("z"));
  EXPECT_EQ(list, (std::vector<std::string>{"a", "z", "z"}));
  ListUtility::Resize(list, 1, std::string("q"));
  EXPECT_EQ(list, (std::vector<std::string>{"a"}));
  EXPECT_THROW(ListUtility::Resize(list, -1, std::string()), ArgumentOutOfRangeError);

  std::vector<int> empty;
  EXPECT_THROW(ListUtility::RemoveLast(empty), ArgumentOutOfRangeError);
  EXPECT_THROW(ListUtility::RemoveAtFast(empty, 0), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace Zephlark::Orlimo
