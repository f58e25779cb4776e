#pragma once
// Sequence helpers of the framework: circular indices, searching with an equality, comparing as
// multisets, sorted and filtered copies, random picks. Lists are std::vector; sequences are any
// range. Errors on empty lists are the standard ones (ArgumentOutOfRangeError); circular indices
// on an empty list throw the zero-modulus OrlimoCommonException of ModuloNonNegative.

#include <algorithm>
#include <functional>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/random.h"
#include "framework/core/orlimo_exception.h"
#include "framework/utility/extensions.h"
#include "framework/utility/list_utility.h"

namespace Zephlark::Orlimo::Extensions {

namespace Detail {
template <class R>
int Count(const R& source) {
  return static_cast<int>(std::ranges::distance(source));
}
}  // namespace Detail

// ModuloNonNegative(index, count).
template <std::ranges::sized_range R>
int WrapIndex(const R& source, int index) {
  return ModuloNonNegative(index, Detail::Count(source));
}

// True when the sequence is not empty and 0 <= index < count.
template <std::ranges::sized_range R>
bool ContainsIndex(const R& source, int index) {
  const int count = Detail::Count(source);
  return count > 0 && index >= 0 && index < count;
}

// Index of the first item equal to `item` (by `equalityComparer`, default ==), or -1.
template <std::ranges::input_range R, class T, class Eq = std::equal_to<>>
int IndexOf(const R& source, const T& item, Eq equalityComparer = {}) {
  int index = 0;
  for (const auto& candidate : source) {
    if (equalityComparer(candidate, item)) return index;
    ++index;
  }
  return -1;
}

// WrapIndex(list, currentIndex + 1).
template <std::ranges::sized_range R>
int GetNextIndexCircular(const R& list, int currentIndex) {
  return WrapIndex(list, currentIndex + 1);
}

// The index after the item's; an item not in the list gives 0. For a list of ints an int argument
// is an index (the overload above); pass a comparer to look an int item up.
template <std::ranges::sized_range R, class Eq>
int GetNextIndexCircular(const R& list, const std::ranges::range_value_t<R>& currentItem, Eq equalityComparer) {
  return WrapIndex(list, IndexOf(list, currentItem, equalityComparer) + 1);
}
template <std::ranges::sized_range R>
  requires(!std::is_same_v<std::ranges::range_value_t<R>, int>)
int GetNextIndexCircular(const R& list, const std::ranges::range_value_t<R>& currentItem) {
  return GetNextIndexCircular(list, currentItem, std::equal_to<>{});
}

// The item at the next circular index.
template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> GetNextItemCircular(const R& list, int currentIndex) {
  return std::ranges::begin(list)[GetNextIndexCircular(list, currentIndex)];
}
template <std::ranges::random_access_range R, class Eq>
std::ranges::range_value_t<R> GetNextItemCircular(const R& list, const std::ranges::range_value_t<R>& currentItem,
                                                  Eq equalityComparer) {
  return std::ranges::begin(list)[GetNextIndexCircular(list, currentItem, equalityComparer)];
}
template <std::ranges::random_access_range R>
  requires(!std::is_same_v<std::ranges::range_value_t<R>, int>)
std::ranges::range_value_t<R> GetNextItemCircular(const R& list, const std::ranges::range_value_t<R>& currentItem) {
  return std::ranges::begin(list)[GetNextIndexCircular(list, currentItem)];
}

// The items sorted by their natural order (<); equal items keep their order.
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> Order(const R& source) {
  std::vector<std::ranges::range_value_t<R>> sorted(std::ranges::begin(source), std::ranges::end(source));
  std::stable_sort(sorted.begin(), sorted.end());
  return sorted;
}

// Equal as multisets: both sorted, then compared item by item.
template <std::ranges::input_range A, std::ranges::input_range B>
bool HasSameElementsWith(const A& first, const B& second) {
  auto a = Order(first);
  auto b = Order(second);
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The items that are not null (pointers and pointer-like items; no liveness test).
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> WhereNotNull(const R& source) {
  std::vector<std::ranges::range_value_t<R>> kept;
  for (const auto& item : source) {
    if (item != nullptr) kept.push_back(item);
  }
  return kept;
}

// The item `count` times; a negative count throws ArgumentOutOfRangeError.
template <class T>
std::vector<T> Repeat(const T& item, int count) {
  if (count < 0) throw ArgumentOutOfRangeError("count", std::to_string(count), "A count cannot be negative.");
  return std::vector<T>(static_cast<size_t>(count), item);
}

// Removes and returns the last item; an empty list throws ArgumentOutOfRangeError.
template <class T>
T PopLast(std::vector<T>& list) {
  return ListUtility::RemoveLast(list);
}

// A uniform index in [0, count) from the shared generator (0 for an empty list, which has no
// item there).
template <std::ranges::sized_range R>
int GetRandomIndex(Engine::Random& random, const R& list) {
  return random.Range(0, Detail::Count(list));
}

// The item at GetRandomIndex; an empty list throws ArgumentOutOfRangeError.
template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> GetRandomItem(Engine::Random& random, const R& list) {
  const int count = Detail::Count(list);
  const int index = GetRandomIndex(random, list);
  if (index >= count) ListUtility::Detail::ThrowIndex(index, static_cast<size_t>(count));
  return std::ranges::begin(list)[index];
}

}  // namespace Zephlark::Orlimo::Extensions
