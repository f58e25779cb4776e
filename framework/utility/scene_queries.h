#pragma once
// Nearest and farthest picks among positions. (The overloads for transforms and scene objects,
// and the component queries, sit with the scene-object helpers.)

#include <concepts>
#include <ranges>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "framework/utility/selection_utilities.h"

namespace Zephlark::Orlimo::SceneQueries {

template <class R>
concept PositionRange = std::ranges::input_range<R> && std::same_as<std::ranges::range_value_t<R>, glm::vec3>;

// The position nearest to `reference` by squared distance; a tie goes to the later position.
// An empty sequence throws InvalidOperationError.
template <PositionRange R>
glm::vec3 SelectClosest(const R& source, glm::vec3 reference) {
  return SelectionUtilities::SelectFittest(
      source, [reference](const glm::vec3& p) { glm::vec3 d = p - reference; return glm::dot(d, d); },
      [](float leader, float contender) { return leader < contender; });
}

// The position farthest from `reference`; a tie goes to the later position.
template <PositionRange R>
glm::vec3 SelectFarthest(const R& source, glm::vec3 reference) {
  return SelectionUtilities::SelectFittest(
      source, [reference](const glm::vec3& p) { glm::vec3 d = p - reference; return glm::dot(d, d); },
      [](float leader, float contender) { return leader > contender; });
}

}  // namespace Zephlark::Orlimo::SceneQueries
