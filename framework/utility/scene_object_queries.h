#pragma once
// Scene queries over transforms and scene objects: the nearest and farthest by world position, and
// the component of a type on each item's object. Items are pointers (valid within the call) or
// handles; the pick among positions is in scene_queries.h (same namespace).

#include <concepts>
#include <ranges>
#include <type_traits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/core/null_reference_error.h"
#include "framework/core/orlimo_exception.h"
#include "framework/utility/scene_queries.h"

namespace Zephlark::Orlimo::SceneQueries {

namespace Detail {
inline glm::vec3 PositionOf(const Engine::Transform* transform) {
  if (!transform) throw NullReferenceError("The sequence holds a null transform.");
  return transform->position();
}
inline glm::vec3 PositionOf(const Engine::GameObject* object) {
  if (!object) throw NullReferenceError("The sequence holds a null scene object.");
  return object->transform().position();
}
template <class Item>
concept PlacedPointer = std::is_pointer_v<Item> && requires(Item item) { Detail::PositionOf(item); };
// The squared distance of an item from `reference` (enough to rank, with no square root).
inline auto SquaredDistanceFrom(glm::vec3 reference) {
  return [reference](const auto& item) {
    const glm::vec3 d = PositionOf(item) - reference;
    return glm::dot(d, d);
  };
}
}  // namespace Detail

// Ranges of Transform* or GameObject* (const or not).
template <class R>
concept PlacedRange = std::ranges::input_range<R> && Detail::PlacedPointer<std::ranges::range_value_t<R>>;

// The item whose world position is nearest to `reference` (squared distance); a tie goes to the
// later item. An empty sequence throws InvalidOperationError, a null item NullReferenceError.
template <PlacedRange R>
std::ranges::range_value_t<R> SelectClosest(const R& source, glm::vec3 reference) {
  return SelectionUtilities::SelectFittest(source, Detail::SquaredDistanceFrom(reference),
                                           [](float leader, float contender) { return leader < contender; });
}

// The item whose world position is farthest from `reference`; a tie goes to the later item.
template <PlacedRange R>
std::ranges::range_value_t<R> SelectFarthest(const R& source, glm::vec3 reference) {
  return SelectionUtilities::SelectFittest(source, Detail::SquaredDistanceFrom(reference),
                                           [](float leader, float contender) { return leader > contender; });
}

namespace Detail {
// The T on the item's object: items are component or scene-object pointers, or handles to them;
// a null pointer or a handle to a destroyed object gives nullptr.
template <class T, class Item>
T* ComponentOf(const Item& item) {
  if (!item) return nullptr;
  return item->template GetComponent<T>();
}
}  // namespace Detail

// For each item, the component of T on the same object, or nullptr where there is none.
template <class T, std::ranges::input_range R>
std::vector<T*> SelectComponent(const R& source) {
  std::vector<T*> out;
  if constexpr (std::ranges::sized_range<R>) out.reserve(std::ranges::size(source));
  for (const auto& item : source) out.push_back(Detail::ComponentOf<T>(item));
  return out;
}

// The first component of T found on the items' objects, in order, or nullptr when none has one.
template <class T, std::ranges::input_range R>
T* FirstComponentOrDefault(const R& source) {
  for (const auto& item : source) {
    if (T* found = Detail::ComponentOf<T>(item)) return found;
  }
  return nullptr;
}

// As FirstComponentOrDefault, but none found throws InvalidOperationError("Sequence contains no
// matching element").
template <class T, std::ranges::input_range R>
T* FirstComponent(const R& source) {
  if (T* found = FirstComponentOrDefault<T>(source)) return found;
  throw InvalidOperationError("Sequence contains no matching element");
}

}  // namespace Zephlark::Orlimo::SceneQueries
