#pragma once
// Picks the best item of a sequence by a criterion and a "does the leader stay" comparison; the
// closest and farthest selections of SceneQueries are built on it.

#include <functional>
#include <iterator>
#include <ranges>

#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo::SelectionUtilities {

// An item's criterion.
template <class TItem, class TCriteria>
using CriteriaCalculator = std::function<TCriteria(const TItem&)>;
// (leader's criterion, contender's criterion) -> true when the leader stays.
template <class TCriteria>
using CriteriaComparer = std::function<bool(const TCriteria&, const TCriteria&)>;

// The first item leads; each further item whose criterion makes the comparer answer false takes
// the lead. Ties therefore go to the later item when the comparer is strict. An empty sequence
// throws InvalidOperationError("Sequence contains no elements").
template <std::ranges::input_range R, class Calculator, class Comparer>
std::ranges::range_value_t<R> SelectFittest(const R& source, Calculator&& criteriaCalculator,
                                            Comparer&& criteriaComparer) {
  auto it = std::ranges::begin(source);
  const auto end = std::ranges::end(source);
  if (it == end) throw InvalidOperationError("Sequence contains no elements");
  std::ranges::range_value_t<R> leader = *it;
  auto leaderCriteria = criteriaCalculator(leader);
  for (++it; it != end; ++it) {
    auto criteria = criteriaCalculator(*it);
    if (!criteriaComparer(leaderCriteria, criteria)) {
      leader = *it;
      leaderCriteria = std::move(criteria);
    }
  }
  return leader;
}

}  // namespace Zephlark::Orlimo::SelectionUtilities
