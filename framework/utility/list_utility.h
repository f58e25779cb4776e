#pragma once
// Small list operations: the last item, removing from the back, resizing with a fill value and
// removing in constant time when order does not matter. Out-of-range uses throw
// ArgumentOutOfRangeError.

#include <optional>
#include <string>
#include <vector>

#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo::ListUtility {

namespace Detail {
[[noreturn]] inline void ThrowIndex(long long index, size_t count) {
  throw ArgumentOutOfRangeError("index", std::to_string(index),
                                "Index " + std::to_string(index) + " is outside a list of " + std::to_string(count) +
                                    " items.");
}
}  // namespace Detail

// The last item, or nothing when the list is empty.
template <class T>
std::optional<T> GetLast(const std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  return list.back();
}

// Removes and returns the last item.
template <class T>
T RemoveLast(std::vector<T>& list) {
  if (list.empty()) Detail::ThrowIndex(-1, 0);
  T last = std::move(list.back());
  list.pop_back();
  return last;
}

// Removes the items beyond `sz`, or appends copies of `c` up to `sz`.
template <class T>
void Resize(std::vector<T>& list, int sz, const T& c) {
  if (sz < 0) throw ArgumentOutOfRangeError("sz", std::to_string(sz), "A list cannot be shorter than 0.");
  list.resize(static_cast<size_t>(sz), c);
}

// Overwrites item i with the last item and drops the last: constant time, order not kept.
template <class T>
void RemoveAtFast(std::vector<T>& list, int i) {
  if (i < 0 || static_cast<size_t>(i) >= list.size()) Detail::ThrowIndex(i, list.size());
  if (static_cast<size_t>(i) != list.size() - 1) list[static_cast<size_t>(i)] = std::move(list.back());
  list.pop_back();
}

}  // namespace Zephlark::Orlimo::ListUtility
